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

if(PRECINCT_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(PRECINCT_BENCH)
  find_package(benchmark REQUIRED)
endif()
