# uz_console_ui: the console's drawing, its input line and history, the key
# bindings with their listing and saving, and the built-in commands. Needs GL
# (drawing, render-state cvars), the Texture (font) and the platform objects
# (keyboard, timer, display, CD).
add_library(uz_console_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/console_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_draw_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_draw_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_overlay_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_edit_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stats_line_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/builtin_commands.cpp
)
target_link_libraries(uz_console_ui PUBLIC uz_console uz_textures uz_platform uz_cd OpenGL::GL)
