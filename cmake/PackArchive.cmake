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
  # A valid archive with one placeholder, packed from beside it so that its path is relative
  # (PhysicsFS refuses a zip without entries).
  set(stage ${OUT}.stage)
  file(REMOVE_RECURSE ${stage})
  file(WRITE ${stage}/.empty "")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip -- .empty
                  WORKING_DIRECTORY ${stage} RESULT_VARIABLE rc)
  file(REMOVE_RECURSE ${stage})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not pack ${OUT}")
  endif()
endif()
