# uz_glext: the GL extension loader (flags and entry points, found once).
add_library(uz_glext STATIC ${CMAKE_CURRENT_LIST_DIR}/gl_extensions.cpp)
target_link_libraries(uz_glext PUBLIC uz_platform uz_console OpenGL::GL)
