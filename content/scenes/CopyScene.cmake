# cmake -DSCENE_INPUT=<file> -DSCENE_OUTPUT=<file> -P CopyScene.cmake
# Copies one scene after checking that it is a JSON object.
file(READ ${SCENE_INPUT} text)
string(JSON kind ERROR_VARIABLE error TYPE "${text}")
if(error)
  message(FATAL_ERROR "${SCENE_INPUT}: not valid JSON: ${error}")
endif()
if(NOT kind STREQUAL "OBJECT")
  message(FATAL_ERROR "${SCENE_INPUT}: a scene is a JSON object")
endif()
get_filename_component(directory ${SCENE_OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
file(COPY_FILE ${SCENE_INPUT} ${SCENE_OUTPUT} ONLY_IF_DIFFERENT)
