# Builds the Debian package with CPack in WORK_DIR, checks that its
# dependencies were worked out from the linked libraries, and unpacks it into
# PACKAGE_ROOT (emptied first) with dpkg -x, as a user's dpkg would install it,
# and checks that its data folder holds exactly the data files listed in
# DATA_FILES (separated by "|"): no other file, no other folder, and that it
# holds the video module at VIDEO_MODULE (below the package's root).
#   cmake -DCPACK=... -DCPACK_CONFIG=... -DWORK_DIR=... -DPACKAGE_ROOT=... -DPROGRAM=...
#         -DDATA_FILES=... -DVIDEO_MODULE=... -P build_and_unpack.cmake
foreach(variable CPACK CPACK_CONFIG WORK_DIR PACKAGE_ROOT PROGRAM DATA_FILES VIDEO_MODULE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR} ${PACKAGE_ROOT})
execute_process(COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/${PROGRAM}_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one ${PROGRAM}_*.deb in ${WORK_DIR}, found: ${packages}\n${output}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Depends
  RESULT_VARIABLE result OUTPUT_VARIABLE depends ERROR_VARIABLE depends)
# The libraries the program links: SDL2, OpenGL and the C++ runtime; and
# those its video module links: FFmpeg's.
foreach(library libsdl2 libgl1 libstdc\\+\\+ libavcodec libavformat libswscale libavutil)
  if(NOT depends MATCHES "${library}")
    message(FATAL_ERROR "the package does not depend on ${library}; Depends: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg -x ${packages} ${PACKAGE_ROOT} RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg -x failed:\n${output}")
endif()
foreach(installed
    usr/bin/${PROGRAM}
    usr/share/${PROGRAM}/font.bmp
    usr/share/${PROGRAM}/texture.bmp
    usr/share/applications/${PROGRAM}.desktop
    usr/share/icons/hicolor/48x48/apps/${PROGRAM}.png
    usr/share/icons/hicolor/256x256/apps/${PROGRAM}.png
    usr/share/man/man1/${PROGRAM}.1.gz
    ${VIDEO_MODULE})
  if(NOT EXISTS ${PACKAGE_ROOT}/${installed})
    message(FATAL_ERROR "the package holds no ${installed}")
  endif()
endforeach()
# The data folder: the listed files and the folders that hold them.
string(REPLACE "|" ";" expected_files "${DATA_FILES}")
set(expected ${expected_files})
foreach(file ${expected_files})
  get_filename_component(folder ${file} DIRECTORY)
  while(folder)
    list(APPEND expected ${folder})
    get_filename_component(folder ${folder} DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES expected)
list(SORT expected)
set(data_root ${PACKAGE_ROOT}/usr/share/${PROGRAM})
file(GLOB_RECURSE shipped LIST_DIRECTORIES true RELATIVE ${data_root} ${data_root}/*)
list(SORT shipped)
if(NOT shipped STREQUAL expected)
  set(extra ${shipped})
  list(REMOVE_ITEM extra ${expected})
  set(absent ${expected})
  if(shipped)
    list(REMOVE_ITEM absent ${shipped})
  endif()
  message(FATAL_ERROR "usr/share/${PROGRAM} holds other than the listed data files; "
    "not listed: ${extra}; missing: ${absent}")
endif()
message(STATUS "${packages}: Depends: ${depends}")
