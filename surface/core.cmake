# uz_surface: SurfObjs and their motion, the field, grouping and SurfTree,
# the surface crawl and its tables. Plain logic: no GL.
add_library(uz_surface STATIC
  ${CMAKE_CURRENT_LIST_DIR}/crawl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_cube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_normals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crawl_tables_watertight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cube_prefetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygonise_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_reach.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_reach_cube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_capacity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/motion_pause.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_motion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_obj.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_obj_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_obj_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_obj_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surface_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_watertight_cvar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/surf_workers_cvar.cpp
)
target_link_libraries(uz_surface PUBLIC uz_math uz_console uz_support)
# The normals' sums must keep their exact bits: no a * b + c fused into one
# step.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/crawl_normals.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
