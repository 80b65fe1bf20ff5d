# cmake -DJSON_INPUT=<file> -DJSON_OUTPUT=<file> -DJSON_WHAT=<what the file is> -P CopyJsonObject.cmake
# Copies one authored file after checking that it is a JSON object, so a broken file fails the build naming it.
file(READ ${JSON_INPUT} text)
string(JSON kind ERROR_VARIABLE error TYPE "${text}")
if(error)
  message(FATAL_ERROR "${JSON_INPUT}: not valid JSON: ${error}")
endif()
if(NOT kind STREQUAL "OBJECT")
  message(FATAL_ERROR "${JSON_INPUT}: ${JSON_WHAT} is a JSON object")
endif()
get_filename_component(directory ${JSON_OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
file(COPY_FILE ${JSON_INPUT} ${JSON_OUTPUT} ONLY_IF_DIFFERENT)
