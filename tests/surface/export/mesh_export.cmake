# The mesh files, read back with assimp.
find_package(assimp REQUIRED)
add_executable(mesh_export_tests ${CMAKE_CURRENT_LIST_DIR}/mesh_export_test.cpp)
target_link_libraries(mesh_export_tests PRIVATE uz_mesh_export uz_world assimp::assimp
  GTest::gtest_main)
gtest_discover_tests(mesh_export_tests DISCOVERY_TIMEOUT 60)

