# The world's per-frame work (motion step and surface crawl) on fixed scenes.
add_executable(surface_bench ${CMAKE_CURRENT_LIST_DIR}/surface_bench.cpp)
target_link_libraries(surface_bench PRIVATE uz_surface benchmark::benchmark)
