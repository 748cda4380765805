# uz_platform: the SDL2 layer. The only library that sees SDL; the rest of
# the program uses the plain headers in platform/.
add_library(uz_platform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_toggle_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_wait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_translation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opengl_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_counter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utf8_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/video_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_proc.cpp
)
target_link_libraries(uz_platform PUBLIC SDL2::SDL2 OpenGL::GL)
# The window's real geometry and the cursor are asked of the X server itself
# (window_geometry.cpp), since the library's cached size can be wrong after a
# mode change that no window manager carried out.
find_package(X11 REQUIRED)
target_link_libraries(uz_platform PRIVATE X11::X11)
# The CD audio object is polled from the event pump.
target_link_libraries(uz_platform PUBLIC uz_cd)

# A hidden window with a current GL context, for the GL tests of every folder.
add_library(uz_gl_test_context STATIC ${CMAKE_CURRENT_LIST_DIR}/gl_test_context.cpp)
target_link_libraries(uz_gl_test_context PUBLIC uz_platform)

# Reading the drawn frame back (plain GL), for screenshots and recording.
add_library(uz_frame_read_back STATIC ${CMAKE_CURRENT_LIST_DIR}/frame_read_back.cpp)
target_link_libraries(uz_frame_read_back PUBLIC OpenGL::GL)

# A GL context with no window or display server (Mesa's surfaceless EGL), for
# renders made from the command line.
# libEGL alone, through pkg-config: CMake's EGL target brings GLVND's libOpenGL
# with it, which would take the GL calls from the libGL the window uses.
find_package(PkgConfig REQUIRED)
pkg_check_modules(UZ_EGL REQUIRED IMPORTED_TARGET egl)
add_library(uz_offscreen_gl STATIC ${CMAKE_CURRENT_LIST_DIR}/offscreen_gl.cpp)
target_link_libraries(uz_offscreen_gl PUBLIC OpenGL::GL PRIVATE PkgConfig::UZ_EGL)
