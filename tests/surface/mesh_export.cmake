# The mesh files, read back with assimp.
find_package(assimp REQUIRED)
add_executable(mesh_export_tests ${CMAKE_CURRENT_LIST_DIR}/mesh_export_test.cpp)
target_link_libraries(mesh_export_tests PRIVATE uz_mesh_export uz_world assimp::assimp
  GTest::gtest_main)
gtest_discover_tests(mesh_export_tests DISCOVERY_TIMEOUT 60)

# Shaping: the shaped field and crawl, the edits with undo, scenes written
# and read back, and the example scenes meshed and read with assimp.
add_executable(shaping_tests ${CMAKE_CURRENT_LIST_DIR}/shaping_test.cpp)
target_link_libraries(shaping_tests PRIVATE uz_mesh_export uz_world assimp::assimp
  GTest::gtest_main)
target_compile_definitions(shaping_tests PRIVATE UZ_DATA_DIR="${UZ_DATA_DIR}")
gtest_discover_tests(shaping_tests DISCOVERY_TIMEOUT 60)
