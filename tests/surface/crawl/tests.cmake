# The crawl: its tables, limits, capacity, the reference meshes (their
# digests, mesh_digest.h) and the crack-free table.
target_sources(surface_core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/crawl_limits_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_reference_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_tables_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_watertight_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_reach_cube_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_capacity_test.cpp
)

# The real program under a memory limit: no mesh storage before main.
uz_add_program_tests(mesh_storage_program_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mesh_storage_program_test.cpp)
