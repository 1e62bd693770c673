# The game's data folder next to the executable: the two archives packed from
# data/templates and data/sprites, and a copy of the tables, scenes and settings.
set(DATA_OUT ${CMAKE_BINARY_DIR}/data)

file(GLOB_RECURSE TEMPLATE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/templates/*)
file(GLOB_RECURSE SPRITE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/sprites/*)
file(GLOB_RECURSE LOOSE_FILES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/data/Config/* ${PROJECT_SOURCE_DIR}/data/scenes/*
     ${PROJECT_SOURCE_DIR}/data/settings.json)

add_custom_command(
  OUTPUT ${DATA_OUT}/templates.zip
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data/templates -DOUT=${DATA_OUT}/templates.zip
          -P ${PROJECT_SOURCE_DIR}/cmake/PackArchive.cmake
  DEPENDS ${TEMPLATE_FILES} ${PROJECT_SOURCE_DIR}/cmake/PackArchive.cmake
  COMMENT "Packing templates.zip")
add_custom_command(
  OUTPUT ${DATA_OUT}/sprites.zip
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data/sprites -DOUT=${DATA_OUT}/sprites.zip
          -P ${PROJECT_SOURCE_DIR}/cmake/PackArchive.cmake
  DEPENDS ${SPRITE_FILES} ${PROJECT_SOURCE_DIR}/cmake/PackArchive.cmake
  COMMENT "Packing sprites.zip")
add_custom_command(
  OUTPUT ${DATA_OUT}/.copied
  COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/data -DOUT=${DATA_OUT}
          -P ${PROJECT_SOURCE_DIR}/cmake/CopyData.cmake
  DEPENDS ${LOOSE_FILES} ${PROJECT_SOURCE_DIR}/cmake/CopyData.cmake
  COMMENT "Copying tables, scenes and settings")
add_custom_target(brightkeep_data ALL
  DEPENDS ${DATA_OUT}/templates.zip ${DATA_OUT}/sprites.zip ${DATA_OUT}/.copied)
