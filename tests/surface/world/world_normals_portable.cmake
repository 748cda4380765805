# The normals' tests once more on the portable loop alone, built as on a
# target without SSE2 (on x86-64 it only runs when the SSE2 path has no
# memory for its sums).
add_executable(world_normals_portable_tests
  ${CMAKE_CURRENT_LIST_DIR}/world_normals_test.cpp
  ${PROJECT_SOURCE_DIR}/surface/world/world_normals.cpp
)
target_compile_definitions(world_normals_portable_tests PRIVATE UZ_PORTABLE_NORMALS)
target_compile_options(world_normals_portable_tests PRIVATE -ffp-contract=off)
target_link_libraries(world_normals_portable_tests PRIVATE uz_surface GTest::gtest_main)
gtest_discover_tests(world_normals_portable_tests TEST_PREFIX portable. DISCOVERY_TIMEOUT 60)
