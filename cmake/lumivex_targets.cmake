# lumivex_plugin_module(<target> OUTPUT_NAME <name> SOURCES ... LIBS ...)
# A plug-in is a shared module that exports only what its version script
# names; symbols of the static libraries it links stay inside.
function(lumivex_plugin_module target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;EXPORTS;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${ARG_OUTPUT_NAME})
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
  endif()
  if(ARG_EXPORTS)
    target_link_options(${target} PRIVATE "-Wl,--version-script=${ARG_EXPORTS}" "-Wl,--exclude-libs,ALL"
                        "-Wl,--no-undefined")
  endif()
  # Pull in the object whose static initialiser builds the utilities (and the
  # two per-user keys) at load, even when no code of the module calls them.
  if("lumivex_framework" IN_LIST ARG_LIBS OR "lumivex_framework_ui" IN_LIST ARG_LIBS)
    target_link_options(${target} PRIVATE "-Wl,--undefined=lumivex_link_utils")
  endif()
  if(ARG_EXPORTS)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORTS})
  endif()
  lumivex_link_map(${target})
endfunction()

# lumivex_link_map(<target>): the linker writes which objects and archive
# members went into the target to the file in its LUMIVEX_LINK_MAP property
# (test_only_callers.sh reads it).
function(lumivex_link_map target)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  target_link_options(${target} PRIVATE "-Wl,-Map=${map}")
  set_target_properties(${target} PROPERTIES LUMIVEX_LINK_MAP ${map})
endfunction()

# lumivex_test(<target> [HEADLESS] [NO_DISPLAY] SOURCES ... LIBS ...): one GoogleTest
# executable whose tests ctest runs one per process, and once more all in one
# process (<target>.whole, label "whole"): a test that leans on what an
# earlier one left in a process-wide object fails there. HEADLESS runs it
# without the X server: its plug-ins then open no editor windows that nobody
# would close. NO_DISPLAY builds it without the X server's connection, so it
# links no X library.
function(lumivex_test target)
  cmake_parse_arguments(ARG "HEADLESS;NO_DISPLAY" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  # The layer's test switches, and the X server connection with the requests
  # only tests make (or their no-display answers).
  if(ARG_NO_DISPLAY)
    set(display lumivex_no_display lumivex_no_display_test_requests)
  else()
    set(display lumivex_x11_test_connection)
  endif()
  if(ARG_HEADLESS)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/headless_process.cpp)
  endif()
  # Every program links one resource table: its own, or an empty one.
  set(table $<TARGET_OBJECTS:lumivex_no_resources>)
  get_property(tables GLOBAL PROPERTY LUMIVEX_RESOURCE_TABLES)
  foreach(candidate IN LISTS tables)
    if(candidate IN_LIST ARG_LIBS OR "$<TARGET_OBJECTS:${candidate}>" IN_LIST ARG_SOURCES)
      set(table "")
    endif()
  endforeach()
  add_executable(${target} ${ARG_SOURCES} ${table})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${display} lumivex_win32_test_switches GTest::gtest GTest::gtest_main GTest::gmock)
  # The utilities open their registry keys at load: keep tests out of the
  # user's own registry folder.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "LUMIVEX_REGISTRY_DIR=${PROJECT_BINARY_DIR}/test_registry"
                       ${ARG_PROPERTIES})
  add_test(NAME ${target}.whole COMMAND ${target})
  set_tests_properties(${target}.whole PROPERTIES LABELS whole
                       ENVIRONMENT "LUMIVEX_REGISTRY_DIR=${PROJECT_BINARY_DIR}/test_registry" ${ARG_PROPERTIES})
endfunction()
