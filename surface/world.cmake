# uz_world: the world's settings as cvars, its start-up and shutdown, the
# drawing of the mesh and the sky cube map command.
add_library(uz_world STATIC
  ${CMAKE_CURRENT_LIST_DIR}/selection_marker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shaping_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_cvars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_normals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_textures.cpp
)
target_link_libraries(uz_world PUBLIC uz_surface uz_camera uz_textures uz_glext OpenGL::GL)
# The normals must keep their exact bits: no a * b + c fused into one step.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/world_normals.cpp
  PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
