# cmake -DTEMPLATE_INPUT=<file> -DTEMPLATE_OUTPUT=<file> -P CopyTemplate.cmake
# Copies one window template after checking that it is a JSON object.
file(READ ${TEMPLATE_INPUT} text)
string(JSON kind ERROR_VARIABLE error TYPE "${text}")
if(error)
  message(FATAL_ERROR "${TEMPLATE_INPUT}: not valid JSON: ${error}")
endif()
if(NOT kind STREQUAL "OBJECT")
  message(FATAL_ERROR "${TEMPLATE_INPUT}: a template is a JSON object (its root node)")
endif()
get_filename_component(directory ${TEMPLATE_OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
file(COPY_FILE ${TEMPLATE_INPUT} ${TEMPLATE_OUTPUT} ONLY_IF_DIFFERENT)
