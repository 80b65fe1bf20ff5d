# Shared helpers for every target of ours: warnings, sanitizers and the
# one-library-per-folder rule.

function(precinct_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wnon-virtual-dtor -Wpedantic)
  if(PRECINCT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(PRECINCT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# precinct_include_root(<target> <folder> <out_var>): a folder of the build tree that shows only <folder>
# of src/ at its place (build/include_roots/<target>/platform/log -> src/platform/log), so a
# library's include path reaches its own folder and those of the libraries it links, nothing else:
# an include that points up or sideways does not compile.
function(precinct_include_root target folder out_var)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${folder})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${rel} SYMBOLIC)
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# Cheat code sits with the subsystem it acts on, in files whose names contain "Cheat"
# (EconomicsCheats.cpp, CheatRegistryTest.cpp). Without PRECINCT_CHEATS they are left out of every
# library and test program, so no cheat reaches such a build.
function(precinct_drop_cheat_sources out_var)
  set(kept ${ARGN})
  if(NOT PRECINCT_CHEATS)
    list(FILTER kept EXCLUDE REGEX "/[^/]*Cheat[^/]*\\.cpp$")
  endif()
  set(${out_var} ${kept} PARENT_SCOPE)
endfunction()

# precinct_library(NAME <target> DIR <folder> [DEPS ...] [PRIVATE_DEPS ...])
# Every .cpp below DIR is part of the library; headers are included as
# "platform/log/Log.h" relative to src/, through the library's own include root.
function(precinct_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  precinct_drop_cheat_sources(sources ${sources})
  precinct_include_root(${ARG_NAME} ${ARG_DIR} root)
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${root})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    precinct_apply_options(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${root})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY PRECINCT_ALL_LIBS ${ARG_NAME})
endfunction()

# The headers nearly every test file reads, precompiled once per test program. nlohmann/json stays out:
# precompiled, it makes each file slower rather than faster (GCC redoes its deferred work per file);
# platform/json/Json.h keeps JSON cheap instead. ccache caches these builds only with the sloppiness
# pch_defines,time_macros (see README); without it the programs build without a precompiled header.
option(PRECINCT_TEST_PCH "Precompile gtest and the common standard headers for the test programs" ON)
set(PRECINCT_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <chrono> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <variant> <vector>)
if(PRECINCT_TEST_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  execute_process(COMMAND ccache --get-config sloppiness OUTPUT_VARIABLE ccache_sloppiness
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT ccache_sloppiness MATCHES "pch_defines" OR NOT ccache_sloppiness MATCHES "time_macros")
    message(STATUS "Test programs build without a precompiled header: ccache lacks sloppiness pch_defines,time_macros")
    set(PRECINCT_TEST_PCH OFF)
  endif()
endif()

# precinct_test(NAME <target> DIR <folder> DEPS ...): one test program per
# tests/ folder, every .cpp below it, each gtest case registered with CTest.
function(precinct_test)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  precinct_drop_cheat_sources(sources ${sources})
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} precinct_test_fixtures GTest::gmock GTest::gtest_main)
  precinct_apply_options(${ARG_NAME})
  if(PRECINCT_TEST_PCH)
    target_precompile_headers(${ARG_NAME} PRIVATE ${PRECINCT_TEST_PCH_HEADERS})
  endif()
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60)
  # The environment is set from an include file read after the discovered tests: a list value
  # passed through gtest_discover_tests(PROPERTIES) is split at its semicolons.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_environment.cmake)
  file(WRITE ${env_file}
    "if(DEFINED ${ARG_NAME}_TESTS)\n"
    "  set_tests_properties(\${${ARG_NAME}_TESTS} PROPERTIES ENVIRONMENT \"SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;PRECINCT_SOURCE_DIR=${PROJECT_SOURCE_DIR};PRECINCT_BINARY_DIR=${PROJECT_BINARY_DIR}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# precinct_benchmark(NAME <target> SOURCES ... DEPS ...)
function(precinct_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  precinct_apply_options(${ARG_NAME})
  # Benchmarks are opt-in: `ctest -L bench` runs them; the test preset excludes the label.
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS bench)
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(precinct_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# precinct_platform_library(<sub> [DEPS ...] [PRIVATE_DEPS ...]): the library
# precinct_platform_<sub> from src/platform/<sub>, part of precinct_platform.
function(precinct_platform_library sub)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  precinct_library(NAME precinct_platform_${sub} DIR ${CMAKE_CURRENT_SOURCE_DIR} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY PRECINCT_PLATFORM_LIBS precinct_platform_${sub})
endfunction()

# precinct_copy_json_objects(TARGET <target> SUBDIR <dir> WHAT <text>): every *.json of the calling folder
# is copied to <resources>/<dir>/, each checked to be a JSON object (WHAT names it in the error), by the
# target <target>, which the packed resources depend on.
function(precinct_copy_json_objects)
  cmake_parse_arguments(ARG "" "TARGET;SUBDIR;WHAT" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.json)
  # The cheat menu's templates ship only with the menu.
  if(NOT PRECINCT_CHEATS)
    list(FILTER sources EXCLUDE REGEX "/[^/]*Cheat[^/]*\\.json$")
  endif()
  set(outputs "")
  set(script ${PROJECT_SOURCE_DIR}/cmake/CopyJsonObject.cmake)
  foreach(source ${sources})
    get_filename_component(file_name ${source} NAME)
    set(output ${PRECINCT_RESOURCES_DIR}/${ARG_SUBDIR}/${file_name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DJSON_INPUT=${source} -DJSON_OUTPUT=${output} "-DJSON_WHAT=${ARG_WHAT}" -P ${script}
      DEPENDS ${source} ${script}
      COMMENT "Copying ${ARG_SUBDIR}/${file_name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
  add_dependencies(precinct_resources ${ARG_TARGET})
endfunction()
