# The page: ZAMO built with Emscripten (scripts/build_web.sh). The font table
# and the data directory come from a native build of this project
# (ZAMO_WEB_NATIVE_DIR), whose tools made them.
#   ${ZAMO_WEB_OUTPUT_DIR}/page/   index.html, zamo.js, zamo.wasm: the folder to serve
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
target_sources(zamo_platform PRIVATE "${ZAMO_WEB_CGA_FONT_CPP}")
add_library(zamo_web_objects OBJECT
  ${ZAMO_WEB_SOURCES}
  src/hosts/common/text_renderer.cpp
  src/hosts/common/blink_clock.cpp
  src/hosts/common/drive_setup.cpp
  "${ZAMO_WEB_FONT_CPP}")
target_link_libraries(zamo_web_objects PUBLIC zamo_program)

file(GLOB ZAMO_WEB_DATA_FILES CONFIGURE_DEPENDS "${ZAMO_WEB_DATA_DIR}/*")
set(ZAMO_WEB_PRE_JS "${ZAMO_WEB_SRC}/page/zamo_page.js")
set(ZAMO_WEB_LINK_OPTIONS
  -sASYNCIFY
  # The program's whole stack is kept while the browser has its turn.
  -sASYNCIFY_STACK_SIZE=131072
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=FS,stringToUTF8,UTF8ToString"
  "SHELL:--pre-js ${ZAMO_WEB_PRE_JS}"
  "SHELL:--embed-file ${ZAMO_WEB_DATA_DIR}@/zamo/C")
set(ZAMO_WEB_LINK_DEPENDS ${ZAMO_WEB_PRE_JS} ${ZAMO_WEB_DATA_FILES})

# zamo.js + zamo.wasm for the folder; zamo-single.js with everything inlined.
add_executable(zamo_web $<TARGET_OBJECTS:zamo_web_objects>)
add_executable(zamo_web_single $<TARGET_OBJECTS:zamo_web_objects>)
foreach(target zamo_web zamo_web_single)
  target_link_libraries(${target} PRIVATE zamo_program)
  target_link_options(${target} PRIVATE ${ZAMO_WEB_LINK_OPTIONS})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${ZAMO_WEB_LINK_DEPENDS}")
endforeach()
set_target_properties(zamo_web PROPERTIES OUTPUT_NAME zamo)
set_target_properties(zamo_web_single PROPERTIES OUTPUT_NAME zamo-single)
target_link_options(zamo_web_single PRIVATE -sSINGLE_FILE=1)

set(ZAMO_WEB_INDEX "${ZAMO_WEB_SRC}/page/index.html")
set(ZAMO_WEB_PAGE_DIR "${ZAMO_WEB_OUTPUT_DIR}/page")
add_custom_command(
  OUTPUT "${ZAMO_WEB_PAGE_DIR}/index.html" "${ZAMO_WEB_PAGE_DIR}/zamo.js"
         "${ZAMO_WEB_PAGE_DIR}/zamo.wasm"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_WEB_PAGE_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy "${ZAMO_WEB_INDEX}" "$<TARGET_FILE_DIR:zamo_web>/zamo.js"
          "$<TARGET_FILE_DIR:zamo_web>/zamo.wasm" "${ZAMO_WEB_PAGE_DIR}/"
  DEPENDS zamo_web "${ZAMO_WEB_INDEX}"
  COMMENT "Putting the page together in ${ZAMO_WEB_PAGE_DIR}"
  VERBATIM)
add_custom_command(
  OUTPUT "${ZAMO_WEB_OUTPUT_DIR}/zamo.html"
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZAMO_WEB_INDEX} -DSCRIPT=$<TARGET_FILE:zamo_web_single>
          -DOUTPUT=${ZAMO_WEB_OUTPUT_DIR}/zamo.html -P "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
  DEPENDS zamo_web_single "${ZAMO_WEB_INDEX}" "${CMAKE_SOURCE_DIR}/cmake/inline_page.cmake"
  COMMENT "Writing the one-file page ${ZAMO_WEB_OUTPUT_DIR}/zamo.html"
  VERBATIM)
add_custom_target(zamo_page ALL
  DEPENDS "${ZAMO_WEB_PAGE_DIR}/index.html" "${ZAMO_WEB_OUTPUT_DIR}/zamo.html")
