# Host threads setting values while the real editor is open. Part of the
# sanitizer build like every test, and the one program of the
# ThreadSanitizer build, which links nothing from the other test folders.
lumivex_test(editor_thread_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/editor_threads_test.cpp
    # The adapters' threads beside the editor: the OpenFX preview worker,
    # After Effects' frame set-up.
    ${CMAKE_CURRENT_LIST_DIR}/ofx_preview_threads_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aex_frame_setup_threads_test.cpp
    # Cairo's and fontconfig's caches released at the end, for the leak checker.
    ${PROJECT_SOURCE_DIR}/tests/platform/vstgui/cairo_static_data.cpp
  LIBS lumivex_effect lumivex_effect_entry lumivex_constants_aex lumivex_resources lumivex_test_support
       lumivex_ofx_adapter lumivex_aex_adapter PkgConfig::FONTCONFIG lumivex_x11)
