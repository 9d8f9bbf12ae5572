# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026-2027 The Sorafumi developers
# A program's icon from its SVG: PNGs at the hicolor theme's sizes, made at
# build time with rsvg-convert (librsvg2-bin), installed beside the SVG into
# share/icons/hicolor/, and the same PNGs in the program's Qt resources as
# :/icons/SIZExSIZE/NAME.png for its window icon (platform/program_identity.h).
#
#   sorafumi_hicolor_icons(<target> <name> <svg>)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(SORAFUMI_ICON_SIZES 16 22 24 32 48 64 128 256)

function(sorafumi_hicolor_icons target name svg)
  cmake_path(ABSOLUTE_PATH svg BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons)
  set(pngs)
  foreach(size IN LISTS SORAFUMI_ICON_SIZES)
    set(png ${folder}/${size}x${size}/${name}.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Icon ${name} at ${size}x${size}"
        VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${name}.svg)
  qt_add_resources(${target} ${name}_icons PREFIX /icons BASE ${folder} FILES ${pngs})
endfunction()
