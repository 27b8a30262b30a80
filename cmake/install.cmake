# Installing, under the prefix:
#   bin/                       zamo, zamo-script, zamo-list, zamo-classe
#   share/zamo/                the data directory: the eight graphics files and
#                              the sample lists (the programs look for it at
#                              ../share/zamo from their own directory)
#   share/applications/        the desktop entry
#   share/icons/hicolor/       the icon: an SVG and PNGs, all made here from
#                              the pixel art of packaging/zamo-icon.txt
#   share/man/man1/            the man pages of docs/man, compressed here
#   share/doc/zamo/            the README, and in docs/ what it links to: the
#                              credits of the fonts, FIDELITY.md, DEVELOPING.md
#                              and the screenshots
# cmake/package.cmake makes the Debian package of the same files, with its
# copyright and changelog in share/doc/zamo/.

set(ZAMO_INSTALL_DATA_DIR share/zamo)  # fixed: bin/../share/zamo is where it is looked for

if(TARGET zamo)
  install(TARGETS zamo RUNTIME DESTINATION bin)
endif()
install(TARGETS zamo-script zamo-list zamo-classe RUNTIME DESTINATION bin)
install(FILES ${ZAMO_GRAPHICS_FILES} ${ZAMO_SAMPLE_LISTS} DESTINATION ${ZAMO_INSTALL_DATA_DIR})

install(FILES packaging/zamo.desktop DESTINATION share/applications)

# --- the icon ----------------------------------------------------------------
add_executable(make_icon packaging/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PNG::PNG)
set(ZAMO_ICON_ART "${CMAKE_SOURCE_DIR}/packaging/zamo-icon.txt")
set(ZAMO_ICON_DIR "${CMAKE_BINARY_DIR}/icon")
set(ZAMO_ICON_SIZES 32 64 128 256)  # whole multiples of the art's 32 pixels
set(ZAMO_ICON_FILES "${ZAMO_ICON_DIR}/zamo.svg")
foreach(size ${ZAMO_ICON_SIZES})
  list(APPEND ZAMO_ICON_FILES "${ZAMO_ICON_DIR}/zamo-${size}.png")
endforeach()
add_custom_command(
  OUTPUT ${ZAMO_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_ICON_DIR}"
  COMMAND make_icon "${ZAMO_ICON_ART}" "${ZAMO_ICON_DIR}" ${ZAMO_ICON_SIZES}
  DEPENDS make_icon "${ZAMO_ICON_ART}"
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(zamo_icon ALL DEPENDS ${ZAMO_ICON_FILES})
# The same art as a table, the window's own icon (hosts/sdl/window_icon.h).
if(TARGET zamo_sdl_window)
  set(ZAMO_ICON_TABLE "${ZAMO_GENERATED_DIR}/window_icon_art.cpp")
  add_custom_command(
    OUTPUT "${ZAMO_ICON_TABLE}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_GENERATED_DIR}"
    COMMAND make_icon --table "${ZAMO_ICON_ART}" "${ZAMO_ICON_TABLE}"
    DEPENDS make_icon "${ZAMO_ICON_ART}"
    COMMENT "Writing the window's icon"
    VERBATIM)
  target_sources(zamo_sdl_window PRIVATE "${ZAMO_ICON_TABLE}")
endif()
install(FILES "${ZAMO_ICON_DIR}/zamo.svg" DESTINATION share/icons/hicolor/scalable/apps)
foreach(size ${ZAMO_ICON_SIZES})
  install(FILES "${ZAMO_ICON_DIR}/zamo-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME zamo.png)
endforeach()

# --- the man pages -----------------------------------------------------------
# Compressed as Debian keeps them, when gzip is there; plain otherwise.
find_program(ZAMO_GZIP gzip)
set(ZAMO_MAN_DIR "${CMAKE_BINARY_DIR}/man")
set(ZAMO_MAN_FILES)
foreach(page zamo zamo-script zamo-list zamo-classe)
  set(source "${CMAKE_SOURCE_DIR}/docs/man/${page}.1")
  if(ZAMO_GZIP)
    set(page_file "${ZAMO_MAN_DIR}/${page}.1.gz")
    add_custom_command(
      OUTPUT "${page_file}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_MAN_DIR}"
      COMMAND ${CMAKE_COMMAND} -DGZIP=${ZAMO_GZIP} -DIN=${source} -DOUT=${page_file}
              -P "${CMAKE_SOURCE_DIR}/cmake/compress_man_page.cmake"
      DEPENDS "${source}" "${CMAKE_SOURCE_DIR}/cmake/compress_man_page.cmake"
      COMMENT "Compressing the man page ${page}(1)"
      VERBATIM)
  else()
    set(page_file "${source}")
  endif()
  list(APPEND ZAMO_MAN_FILES "${page_file}")
endforeach()
add_custom_target(zamo_man_pages ALL DEPENDS ${ZAMO_MAN_FILES})
install(FILES ${ZAMO_MAN_FILES} DESTINATION share/man/man1)

# The README's links are relative: what they lead to goes where they lead.
install(FILES README.md DESTINATION share/doc/zamo)
install(FILES docs/CREDITS.md docs/FIDELITY.md docs/DEVELOPING.md docs/REGISTRO-POSTGRES.md
        DESTINATION share/doc/zamo/docs)
install(DIRECTORY docs/screenshots DESTINATION share/doc/zamo/docs FILES_MATCHING PATTERN "*.png")
