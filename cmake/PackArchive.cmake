# cmake -DSRC=folder -DOUT=file.zip -P PackArchive.cmake
# Paths inside the zip are relative to SRC.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
list(SORT files)
get_filename_component(outDir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${outDir})
file(REMOVE ${OUT})
if(files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- ${files}
                  WORKING_DIRECTORY ${SRC} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not pack ${OUT}")
  endif()
else()
  # An empty but valid archive.
  file(WRITE ${OUT}.txt "")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- ${OUT}.txt RESULT_VARIABLE rc)
  file(REMOVE ${OUT}.txt)
endif()
