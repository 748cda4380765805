# The frame recorder's files, and the real program's screenshot, recording
# and mesh export driven from '+' lines and the F12 key.
add_executable(frame_recorder_tests ${CMAKE_CURRENT_LIST_DIR}/frame_recorder_test.cpp)
target_link_libraries(frame_recorder_tests PRIVATE uz_frame_capture GTest::gtest_main)
gtest_discover_tests(frame_recorder_tests DISCOVERY_TIMEOUT 60)

# Videos written and read back with FFmpeg's probe.
add_executable(video_encoder_tests ${CMAKE_CURRENT_LIST_DIR}/video_encoder_test.cpp)
target_link_libraries(video_encoder_tests PRIVATE uz_frame_capture GTest::gtest_main)
target_compile_definitions(video_encoder_tests PRIVATE
  UZ_VIDEO_MODULE_PATH="$<TARGET_FILE:uz_video_module>")
gtest_discover_tests(video_encoder_tests DISCOVERY_TIMEOUT 60)

find_package(PNG REQUIRED)
uz_add_program_tests(frame_capture_program_tests GL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_capture_program_test.cpp
  LIBRARIES uz_program_harness PNG::PNG)

# The real program's videos: recorded from the window, and rendered with no
# display beside the window's frames.
uz_add_program_tests(video_program_tests GL
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/video_program_test.cpp
  LIBRARIES uz_program_harness PNG::PNG)
