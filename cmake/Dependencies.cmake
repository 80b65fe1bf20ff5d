# Every package comes from the system (Debian 12); nothing is downloaded.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(date REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)

if(PRECINCT_DESKTOP)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(SDL2_image REQUIRED)
  find_package(SDL2_mixer REQUIRED)
  # The ALSA library prints its own errors to stderr while SDL probes for a device; the audio backend
  # routes them into one log line.
  pkg_check_modules(ALSA IMPORTED_TARGET alsa)
endif()

if(PRECINCT_CHEATS)
  # The cheat panel draws with Dear ImGui; the library is static and brings its SDL2 platform backend.
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  # Its SDL_Renderer backend is not in the library: the package ships the source, compiled at build time.
  set(PRECINCT_IMGUI_BACKENDS /usr/share/doc/libimgui-dev/examples/backends)
  if(PRECINCT_DESKTOP AND NOT EXISTS ${PRECINCT_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp)
    message(FATAL_ERROR "libimgui-dev lacks ${PRECINCT_IMGUI_BACKENDS}/imgui_impl_sdlrenderer.cpp")
  endif()
endif()

if(PRECINCT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(PRECINCT_BENCH)
  find_package(benchmark REQUIRED)
endif()
