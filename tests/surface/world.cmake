# The world: settings cvars, normals and the sky command without a display;
# the drawing with a real GL context (label "gl").
add_executable(world_tests
  ${CMAKE_CURRENT_LIST_DIR}/world_normals_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_cvars_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_command_test.cpp
)
target_link_libraries(world_tests PRIVATE uz_world GTest::gtest_main)
gtest_discover_tests(world_tests DISCOVERY_TIMEOUT 60)

add_executable(world_gl_tests ${CMAKE_CURRENT_LIST_DIR}/world_gl_test.cpp)
target_link_libraries(world_gl_tests PRIVATE uz_world uz_gl_test_context GTest::gtest_main)
gtest_discover_tests(world_gl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS gl)
