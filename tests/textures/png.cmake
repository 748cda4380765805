# The PNG writer, decoded again with libpng.
add_executable(png_writer_tests ${CMAKE_CURRENT_LIST_DIR}/png_writer_test.cpp)
target_link_libraries(png_writer_tests PRIVATE uz_png GTest::gtest_main)
gtest_discover_tests(png_writer_tests DISCOVERY_TIMEOUT 60)
