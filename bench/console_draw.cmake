# Drawing the open console: the old character-by-character way beside the
# batch. Needs a display for its GL context.
add_executable(console_draw_bench ${CMAKE_CURRENT_LIST_DIR}/console_draw_bench.cpp)
target_link_libraries(console_draw_bench PRIVATE uz_console_ui uz_gl_test_context benchmark::benchmark)
