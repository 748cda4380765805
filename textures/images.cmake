# uz_images    BMP and TGA readers, decoding into plain pixel buffers (no GL)
# uz_textures  the Texture object: 2D and cube-map uploads
set(_uz_tex ${CMAKE_CURRENT_LIST_DIR})
add_library(uz_images
  ${_uz_tex}/byte_reader.cpp
  ${_uz_tex}/image_file.cpp
  ${_uz_tex}/image_convert.cpp
  ${_uz_tex}/image_load.cpp
  ${_uz_tex}/bmp_reader.cpp
  ${_uz_tex}/tga_reader.cpp)
target_link_libraries(uz_images PUBLIC uz_console)

add_library(uz_textures
  ${_uz_tex}/texture.cpp
  ${_uz_tex}/texture_create.cpp
  ${_uz_tex}/texture_formats.cpp)
target_link_libraries(uz_textures PUBLIC uz_images uz_support uz_glext OpenGL::GL OpenGL::GLU)
