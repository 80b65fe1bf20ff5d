# Packs authored JSON files into one resource at build time.
#   precinct_pack_json(TARGET <name> OUTPUT <file> MODE ARRAY|OBJECT INPUTS <files...>)
# ARRAY: every input is a JSON array; the output is one array of all their elements, in input order.
# OBJECT: the output is an object whose members are the inputs' file names without extension,
#         each holding that file's JSON value.
# The inputs are checked to be JSON of the right kind; a bad file fails the build, naming it.

set(PRECINCT_PACK_JSON_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(precinct_pack_json)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT;MODE" "INPUTS" ${ARGN})
  list(SORT ARG_INPUTS)
  string(REPLACE ";" "|" inputs_arg "${ARG_INPUTS}")
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DPACK_MODE=${ARG_MODE} -DPACK_OUTPUT=${ARG_OUTPUT} "-DPACK_INPUTS=${inputs_arg}"
            -P ${PRECINCT_PACK_JSON_SCRIPT}
    DEPENDS ${ARG_INPUTS} ${PRECINCT_PACK_JSON_SCRIPT}
    COMMENT "Packing ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_OUTPUT})
  if(TARGET precinct_resources)
    add_dependencies(precinct_resources ${ARG_TARGET})
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED PACK_OUTPUT)
  string(REPLACE "|" ";" inputs "${PACK_INPUTS}")
  set(out "")
  set(first TRUE)
  macro(pack_append part)
    if(first)
      set(out "${part}")
      set(first FALSE)
    else()
      set(out "${out},${part}")
    endif()
  endmacro()
  foreach(input ${inputs})
    file(READ ${input} text)
    string(JSON kind ERROR_VARIABLE err TYPE "${text}")
    if(err)
      message(FATAL_ERROR "${input}: not valid JSON: ${err}")
    endif()
    if(PACK_MODE STREQUAL "ARRAY")
      if(NOT kind STREQUAL "ARRAY")
        message(FATAL_ERROR "${input}: the top level must be a JSON array")
      endif()
      # The elements are kept as authored (a JSON round trip here would reformat numbers).
      string(JSON count LENGTH "${text}")
      if(count GREATER 0)
        string(FIND "${text}" "[" open)
        string(FIND "${text}" "]" close REVERSE)
        math(EXPR start "${open} + 1")
        math(EXPR length "${close} - ${start}")
        string(SUBSTRING "${text}" ${start} ${length} inner)
        pack_append("${inner}")
      endif()
    else()
      get_filename_component(name ${input} NAME_WE)
      string(JSON value_kind TYPE "${text}")
      if(value_kind STREQUAL "STRING")
        message(FATAL_ERROR "${input}: must hold an object or array")
      endif()
      pack_append("\"${name}\":${text}")
    endif()
  endforeach()
  if(PACK_MODE STREQUAL "ARRAY")
    set(out "[${out}]")
  else()
    set(out "{${out}}")
  endif()
  get_filename_component(dir ${PACK_OUTPUT} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${PACK_OUTPUT}.tmp "${out}")
  file(RENAME ${PACK_OUTPUT}.tmp ${PACK_OUTPUT})
endif()
