# uz_mesh_export: writing the mesh as OBJ, PLY or STL, and the "exportMesh"
# command. Plain logic: no GL.
add_library(uz_mesh_export STATIC
  ${CMAKE_CURRENT_LIST_DIR}/mesh_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_export_command.cpp
)
target_link_libraries(uz_mesh_export PUBLIC uz_surface uz_support)
