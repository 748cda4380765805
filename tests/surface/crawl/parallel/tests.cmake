# The crawl's workers: the same mesh with any number of them.
target_sources(surface_core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/prefetch_workers_test.cpp)
