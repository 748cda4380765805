# The world's per-frame work (motion step, surface crawl, normals) on fixed
# scenes, beside its lower bound and a full-grid baseline measured in the
# same run.
add_executable(surface_bench
  ${CMAKE_CURRENT_LIST_DIR}/full_grid_baseline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lower_bound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_bench.cpp
)
target_link_libraries(surface_bench PRIVATE uz_world uz_surface benchmark::benchmark)
