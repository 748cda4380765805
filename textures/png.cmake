# uz_png  the PNG writer for screenshots and recorded frames (libpng)
find_package(PNG REQUIRED)
add_library(uz_png ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp)
target_link_libraries(uz_png PUBLIC PNG::PNG uz_support)
