# The world: settings cvars, normals and the sky command without a display;
# the drawing with a real GL context (label "gl").
add_executable(world_tests
  ${CMAKE_CURRENT_LIST_DIR}/world_normals_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_cvars_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setting_ranges_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_finite_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_command_test.cpp
)
target_link_libraries(world_tests PRIVATE uz_world GTest::gtest_main)
gtest_discover_tests(world_tests DISCOVERY_TIMEOUT 60)

add_executable(world_gl_tests ${CMAKE_CURRENT_LIST_DIR}/world_gl_test.cpp)
target_link_libraries(world_gl_tests PRIVATE uz_world uz_gl_test_context GTest::gtest_main)
gtest_discover_tests(world_gl_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS gl)

# The real program's window, looked at from outside (with the program-run
# and window-probe helpers in tests/harness/). Saves a screenshot
# when UZ_WORLD_SCREENSHOT names a file.
if(TARGET uzovar)
  uz_add_program_tests(world_program_tests GL
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/world_program_screenshot_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/world_png.cpp
    LIBRARIES uz_program_harness)
endif()

# A short soak: random accepted command lines at extreme settings for a few
# thousand frames, failing on a SurfObj outside the world or the resident
# memory growing after the warm-up (the long one: scripts/bench.sh soak).
# Under the sanitizers the allocator keeps freed blocks in its quarantine and
# per-thread caches, which shows as resident growth of up to about 1 MB here
# with no leak (LeakSanitizer checks leaks in those builds): the bound is 4 MB
# there.
if(UZ_SANITIZE)
  set(_uz_soak_growth_kb 4096)
else()
  set(_uz_soak_growth_kb 1024)
endif()
add_test(NAME soak_short COMMAND uz_soak --frames 3000 --crawl-every 100 --sample-every 500
  --max-growth-kb ${_uz_soak_growth_kb})

# Shaping (its commands are the world's): the shaped field and crawl, the
# edits with undo, scenes written
# and read back, and the example scenes meshed and read with assimp.
find_package(assimp REQUIRED)
add_executable(shaping_tests ${CMAKE_CURRENT_LIST_DIR}/shaping_test.cpp)
target_link_libraries(shaping_tests PRIVATE uz_mesh_export uz_world assimp::assimp
  GTest::gtest_main)
target_compile_definitions(shaping_tests PRIVATE UZ_DATA_DIR="${UZ_DATA_DIR}")
gtest_discover_tests(shaping_tests DISCOVERY_TIMEOUT 60)
