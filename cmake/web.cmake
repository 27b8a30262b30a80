# The page: ZAMO built with Emscripten (scripts/build_web.sh). The font table
# and the data directory come from a native build of this project
# (ZAMO_WEB_NATIVE_DIR), whose tools made them.
#   ${ZAMO_WEB_OUTPUT_DIR}/page/   index.html, zamo.js, zamo.wasm, the web app's
#                                  manifest, icons and service worker: the folder to serve
#   ${ZAMO_WEB_OUTPUT_DIR}/zamo.html   the same page in one file, for file://

set(ZAMO_WEB_NATIVE_DIR "" CACHE PATH "A native build tree that has made generated/ and data/")
set(ZAMO_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/out" CACHE PATH "Where the page goes")
set(ZAMO_WEB_FONT_CPP "${ZAMO_WEB_NATIVE_DIR}/generated/vga_font.cpp")
# The graphics library's 8×8 font, made by the same native build.
set(ZAMO_WEB_CGA_FONT_CPP "${ZAMO_WEB_NATIVE_DIR}/generated/cga_font.cpp")
set(ZAMO_WEB_DATA_DIR "${ZAMO_WEB_NATIVE_DIR}/data")
if(NOT EXISTS "${ZAMO_WEB_FONT_CPP}" OR NOT EXISTS "${ZAMO_WEB_CGA_FONT_CPP}"
   OR NOT EXISTS "${ZAMO_WEB_DATA_DIR}/EGAVGA.BGI")
  message(FATAL_ERROR
    "ZAMO_WEB_NATIVE_DIR must name a native build that made generated/vga_font.cpp, "
    "generated/cga_font.cpp and "
    "data/ (scripts/build_web.sh does both)")
endif()

set(ZAMO_WEB_SRC "${CMAKE_SOURCE_DIR}/src/hosts/web")
file(GLOB ZAMO_WEB_SOURCES CONFIGURE_DEPENDS "${ZAMO_WEB_SRC}/*.cpp")
list(REMOVE_ITEM ZAMO_WEB_SOURCES "${ZAMO_WEB_SRC}/import_api.cpp")
target_sources(zamo_platform PRIVATE "${ZAMO_WEB_CGA_FONT_CPP}")
add_library(zamo_web_objects OBJECT
  ${ZAMO_WEB_SOURCES}
  src/hosts/common/text_renderer.cpp
  src/hosts/common/blink_clock.cpp
  src/hosts/common/fd_write.cpp
  src/hosts/common/drive_setup.cpp
  src/hosts/common/program_run.cpp
  src/hosts/common/screen_text.cpp
  "${ZAMO_WEB_FONT_CPP}")
target_link_libraries(zamo_web_objects PUBLIC zamo_program)

# zamo-list's import, for question files of other tools dropped onto the
# page, with the libraries it reads them with (pugixml for Moodle XML, libcsv
# for CSV) built for the page from Debian's sources (scripts/build_web.sh
# fetches them). Without them the page takes .ZMO files only.
set(ZAMO_WEB_PUGIXML_DIR "" CACHE PATH "pugixml's source tree (src/pugixml.cpp)")
set(ZAMO_WEB_LIBCSV_DIR "" CACHE PATH "libcsv's source tree (libcsv.c, csv.h)")
if(EXISTS "${ZAMO_WEB_PUGIXML_DIR}/src/pugixml.cpp" AND EXISTS "${ZAMO_WEB_LIBCSV_DIR}/libcsv.c")
  add_library(zamo_web_pugixml STATIC "${ZAMO_WEB_PUGIXML_DIR}/src/pugixml.cpp")
  target_include_directories(zamo_web_pugixml SYSTEM PUBLIC "${ZAMO_WEB_PUGIXML_DIR}/src")
  enable_language(C)  # libcsv is C
  add_library(zamo_web_csv STATIC "${ZAMO_WEB_LIBCSV_DIR}/libcsv.c")
  target_include_directories(zamo_web_csv SYSTEM PUBLIC "${ZAMO_WEB_LIBCSV_DIR}")
  file(GLOB ZAMO_WEB_LIST_SOURCES CONFIGURE_DEPENDS src/tools/zamo_list/*.cpp)
  # The import and the formats alone, as zamo_list_import (zamo_list.cmake).
  list(FILTER ZAMO_WEB_LIST_SOURCES EXCLUDE REGEX ".*/(commands|input_file|zmo_file|main)\\.cpp$")
  add_library(zamo_web_list STATIC ${ZAMO_WEB_LIST_SOURCES})
  target_include_directories(zamo_web_list PUBLIC src)
  target_link_libraries(zamo_web_list PUBLIC zamo_list_model PRIVATE zamo_web_pugixml zamo_web_csv)
  target_sources(zamo_web_objects PRIVATE "${ZAMO_WEB_SRC}/import_api.cpp")
  target_link_libraries(zamo_web_objects PUBLIC zamo_web_list)
  set(ZAMO_WEB_IMPORT_LIBRARIES zamo_web_list zamo_web_pugixml zamo_web_csv)
else()
  message(WARNING "pugixml's and libcsv's sources are not given: the page takes .ZMO files only")
  set(ZAMO_WEB_IMPORT_LIBRARIES "")
endif()

file(GLOB ZAMO_WEB_DATA_FILES CONFIGURE_DEPENDS "${ZAMO_WEB_DATA_DIR}/*")
# The page's parts, in this order: the core first, which the others build on.
set(ZAMO_WEB_PRE_JS "")
foreach(part zamo_page picture files recovery touch panels)
  list(APPEND ZAMO_WEB_PRE_JS "${ZAMO_WEB_SRC}/page/${part}.js")
endforeach()
set(ZAMO_WEB_PRE_JS_OPTIONS "")
foreach(part ${ZAMO_WEB_PRE_JS})
  list(APPEND ZAMO_WEB_PRE_JS_OPTIONS "SHELL:--pre-js ${part}")
endforeach()
set(ZAMO_WEB_LINK_OPTIONS
  -sASYNCIFY
  # The program's whole stack is kept while the browser has its turn.
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,stringToUTF8,UTF8ToString,lengthBytesUTF8"
  ${ZAMO_WEB_PRE_JS_OPTIONS}
  "SHELL:--embed-file ${ZAMO_WEB_DATA_DIR}@/zamo/C")
set(ZAMO_WEB_LINK_DEPENDS ${ZAMO_WEB_PRE_JS} ${ZAMO_WEB_DATA_FILES})

# zamo.js + zamo.wasm for the folder; zamo-single.js with everything inlined.
add_executable(zamo_web $<TARGET_OBJECTS:zamo_web_objects>)
add_executable(zamo_web_single $<TARGET_OBJECTS:zamo_web_objects>)
foreach(target zamo_web zamo_web_single)
  target_link_libraries(${target} PRIVATE zamo_program ${ZAMO_WEB_IMPORT_LIBRARIES})
  target_link_options(${target} PRIVATE ${ZAMO_WEB_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${ZAMO_WEB_LINK_DEPENDS}")
endforeach()
set_target_properties(zamo_web PROPERTIES OUTPUT_NAME zamo)
set_target_properties(zamo_web_single PROPERTIES OUTPUT_NAME zamo-single)
target_link_options(zamo_web_single PRIVATE -sSINGLE_FILE=1)

set(ZAMO_WEB_INDEX "${ZAMO_WEB_SRC}/page/index.html")
set(ZAMO_WEB_MANIFEST "${ZAMO_WEB_SRC}/page/manifest.webmanifest")
set(ZAMO_WEB_PAGE_DIR "${ZAMO_WEB_OUTPUT_DIR}/page")
# The icon, drawn by the native build's make_icon from our pixel art.
set(ZAMO_WEB_MAKE_ICON "${ZAMO_WEB_NATIVE_DIR}/make_icon")
set(ZAMO_WEB_ICONS "${ZAMO_WEB_PAGE_DIR}/zamo.svg" "${ZAMO_WEB_PAGE_DIR}/zamo-192.png"
                   "${ZAMO_WEB_PAGE_DIR}/zamo-512.png")
add_custom_command(
  OUTPUT ${ZAMO_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_WEB_PAGE_DIR}"
  COMMAND "${ZAMO_WEB_MAKE_ICON}" "${CMAKE_SOURCE_DIR}/packaging/zamo-icon.txt"
          "${ZAMO_WEB_PAGE_DIR}" 192 512
  DEPENDS "${ZAMO_WEB_MAKE_ICON}" "${CMAKE_SOURCE_DIR}/packaging/zamo-icon.txt"
  COMMENT "Drawing the page's icons"
  VERBATIM)
set(ZAMO_WEB_PAGE_FILES "${ZAMO_WEB_PAGE_DIR}/index.html" "${ZAMO_WEB_PAGE_DIR}/zamo.js"
                        "${ZAMO_WEB_PAGE_DIR}/zamo.wasm" "${ZAMO_WEB_PAGE_DIR}/manifest.webmanifest")
add_custom_command(
  OUTPUT ${ZAMO_WEB_PAGE_FILES} "${ZAMO_WEB_PAGE_DIR}/sw.js"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_WEB_PAGE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy "${ZAMO_WEB_INDEX}" "${ZAMO_WEB_MANIFEST}"
          "$<TARGET_FILE_DIR:zamo_web>/zamo.js" "$<TARGET_FILE_DIR:zamo_web>/zamo.wasm"
          "${ZAMO_WEB_PAGE_DIR}/"
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${ZAMO_WEB_SRC}/page/sw.js -DOUTPUT=${ZAMO_WEB_PAGE_DIR}/sw.js
          "-DFILES=${ZAMO_WEB_PAGE_FILES};${ZAMO_WEB_ICONS}"
          -P "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake"
  DEPENDS zamo_web "${ZAMO_WEB_INDEX}" "${ZAMO_WEB_MANIFEST}" "${ZAMO_WEB_SRC}/page/sw.js"
          "${CMAKE_SOURCE_DIR}/cmake/service_worker.cmake" ${ZAMO_WEB_ICONS}
  COMMENT "Putting the page together in ${ZAMO_WEB_PAGE_DIR}"
  VERBATIM)
add_custom_command(
  OUTPUT "${ZAMO_WEB_OUTPUT_DIR}/zamo.html"
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZAMO_WEB_INDEX} -DSCRIPT=$<TARGET_FILE:zamo_web_single>
          -DICON=${ZAMO_WEB_PAGE_DIR}/zamo.svg
          -DOUTPUT=${ZAMO_WEB_OUTPUT_DIR}/zamo.html -P "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
  DEPENDS zamo_web_single "${ZAMO_WEB_INDEX}" "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
          "${ZAMO_WEB_PAGE_DIR}/zamo.svg"
  COMMENT "Writing the one-file page ${ZAMO_WEB_OUTPUT_DIR}/zamo.html"
  VERBATIM)
add_custom_target(zamo_page ALL
  DEPENDS "${ZAMO_WEB_PAGE_DIR}/sw.js" "${ZAMO_WEB_OUTPUT_DIR}/zamo.html")
