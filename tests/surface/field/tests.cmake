# The field of grouped SurfObjs.
target_sources(surface_core_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/field_group_test.cpp)
