# uz_console: cvars and their registry, the command interpreter, the console
# object with its text and print, the log file and script files ("exec");
# the edit line, completion, scrollback, history file and statistics line
# logic. No GL, no platform.
add_library(uz_console STATIC
  ${CMAKE_CURRENT_LIST_DIR}/builtin_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/completion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_cvars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_draw_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/console_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cvar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cvar_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cvar_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exec_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_glyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_pattern.cpp
  ${CMAKE_CURRENT_LIST_DIR}/name_suggestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stats_line.cpp
)
target_link_libraries(uz_console PUBLIC uz_math uz_support)
