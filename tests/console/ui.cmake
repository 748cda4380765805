# Tests of uz_console_ui. The logic tests need no display; the GL tests draw
# into a real context and read the pixels back (label "gl"); the end-to-end
# test runs the real program under the display with real key events.

add_executable(console_ui_tests
  ${CMAKE_CURRENT_LIST_DIR}/console_input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_draw_rows_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/completion_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_edit_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_save_test.cpp
)
target_link_libraries(console_ui_tests PRIVATE uz_console_ui GTest::gtest_main)
gtest_discover_tests(console_ui_tests DISCOVERY_TIMEOUT 60)

add_executable(console_ui_gl_tests
  ${CMAKE_CURRENT_LIST_DIR}/console_draw_gl_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_edit_draw_gl_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_render_state_test.cpp
)
target_link_libraries(console_ui_gl_tests PRIVATE uz_console_ui uz_gl_test_context GTest::gtest_main)
target_compile_definitions(console_ui_gl_tests PRIVATE UZ_TEST_DATA_DIR="${UZ_TEST_DATA_DIR}")
gtest_discover_tests(console_ui_gl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS gl)

# Real key events come through the XTEST extension (tests/harness/).
if(TARGET uzovar)
  # Typing needs the keyboard focus: it takes the screen in turn with the
  # other tests that show or look at a window.
  uz_add_program_tests(console_ui_end_to_end_tests GL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_end_to_end_test.cpp LIBRARIES uz_program_harness
    DEFINITIONS UZ_TEST_DATA_DIR="${UZ_TEST_DATA_DIR}")

  # The console's editing habits in the real program, through XTEST too.
  uz_add_program_tests(console_edit_end_to_end_tests GL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_edit_end_to_end_test.cpp
    LIBRARIES uz_program_harness DEFINITIONS UZ_TEST_DATA_DIR="${UZ_TEST_DATA_DIR}")
endif()

# The real program's log file when the system refuses it, and after SIGKILL.
if(TARGET uzovar)
  # Its windows would take the keyboard focus from the typing tests.
  uz_add_program_tests(log_program_tests GL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/log_program_test.cpp LIBRARIES uz_program_harness)
endif()

# The command-line fuzzer's seed corpus, replayed through the fuzz target in
# every build (under the sanitizers in the sanitizer build).
add_executable(command_line_corpus_replay ${PROJECT_SOURCE_DIR}/fuzz/command_line_fuzzer.cpp
                                          ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
target_link_libraries(command_line_corpus_replay PRIVATE uz_headless_world)
add_test(NAME command_line_seed_corpus_replay
         COMMAND command_line_corpus_replay ${PROJECT_SOURCE_DIR}/fuzz/corpus/command_line_fuzzer)
