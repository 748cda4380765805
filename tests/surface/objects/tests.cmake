# The SurfObjs: shapes, motion, grouping, selection; motion pause.
target_sources(surface_core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/motion_pause_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_obj_test.cpp
)
