# Every dependency comes from a Debian package (see the lumivex script).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(RapidJSON REQUIRED)
find_package(CURL REQUIRED)
find_package(X11 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Text is drawn with fontconfig faces through cairo's FreeType back end (the UI kit, the picture generator).
pkg_check_modules(CAIRO_FT REQUIRED IMPORTED_TARGET cairo-ft)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# libX11 for whoever links lumivex_x11: a program records it as needed only
# when an object it takes in uses it, so one without a display stays free of it.
set(CMAKE_LINK_LIBRARY_USING_lumivex_as_needed "LINKER:--push-state,--as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_lumivex_as_needed_SUPPORTED TRUE)
add_library(lumivex_x11 INTERFACE)
target_link_libraries(lumivex_x11 INTERFACE "$<LINK_LIBRARY:lumivex_as_needed,X11::X11>")

if(NOT TARGET RapidJSON::RapidJSON)
  add_library(RapidJSON::RapidJSON INTERFACE IMPORTED)
  set_target_properties(RapidJSON::RapidJSON PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${RapidJSON_INCLUDE_DIRS}${RAPIDJSON_INCLUDE_DIRS}")
endif()

if(LUMIVEX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
# The benchmarks need Google Benchmark; nothing else does.
if(LUMIVEX_BUILD_BENCH STREQUAL "AUTO")
  find_package(benchmark QUIET)
  set(LUMIVEX_WITH_BENCH ${benchmark_FOUND})
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark not found: the benchmarks are not built")
  endif()
elseif(LUMIVEX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  set(LUMIVEX_WITH_BENCH ON)
else()
  set(LUMIVEX_WITH_BENCH OFF)
endif()
