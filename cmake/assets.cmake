# What the build makes from Debian's font packages:
#  - the VGA 8×16 text font table every host draws with, and the CGA 8×8 table
#    of the graphics library's font 0 (fonts-pc, FreeType);
#  - the graphics library's eight files in ${CMAKE_BINARY_DIR}/data (the
#    program's data directory: <exe dir>/data), the fonts from the Hershey
#    faces of hershey-fonts-data;
#  - libpng for the hosts' PNG pictures.

set(ZAMO_VGA_FONT_TTF "/usr/share/fonts/pc/Px_IBM_VGA8.ttf" CACHE FILEPATH
    "The IBM VGA 8x16 pixel font (Debian package fonts-pc)")
set(ZAMO_HERSHEY_DIR "/usr/share/hershey-fonts" CACHE PATH
    "The Hershey .jhf faces (Debian package hershey-fonts-data)")
set(ZAMO_CGA_FONT_TTF "/usr/share/fonts/pc/Px_IBM_CGA.ttf" CACHE FILEPATH
    "The IBM CGA 8x8 pixel font (Debian package fonts-pc)")
foreach(ttf "${ZAMO_VGA_FONT_TTF}" "${ZAMO_CGA_FONT_TTF}")
  if(NOT EXISTS "${ttf}")
    message(FATAL_ERROR "${ttf} is missing: install the Debian package fonts-pc")
  endif()
endforeach()
set(ZAMO_HERSHEY_FACES rowmans rowmand rowmant gothiceng)
set(ZAMO_HERSHEY_FILES)
foreach(face ${ZAMO_HERSHEY_FACES})
  if(NOT EXISTS "${ZAMO_HERSHEY_DIR}/${face}.jhf")
    message(FATAL_ERROR
      "${ZAMO_HERSHEY_DIR}/${face}.jhf is missing: install the Debian package hershey-fonts-data")
  endif()
  list(APPEND ZAMO_HERSHEY_FILES "${ZAMO_HERSHEY_DIR}/${face}.jhf")
endforeach()

find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)

# --- the pixel fonts ---------------------------------------------------------
add_executable(make_pc_font tools/make_pc_font.cpp)
target_include_directories(make_pc_font PRIVATE src)
target_link_libraries(make_pc_font PRIVATE Freetype::Freetype)

set(ZAMO_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
set(ZAMO_VGA_FONT_CPP "${ZAMO_GENERATED_DIR}/vga_font.cpp")
add_custom_command(
  OUTPUT "${ZAMO_VGA_FONT_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_GENERATED_DIR}"
  COMMAND make_pc_font "${ZAMO_VGA_FONT_TTF}" 16 "${ZAMO_VGA_FONT_CPP}"
          hosts/common/vga_font.h hosts VgaFont8x16
  DEPENDS make_pc_font "${ZAMO_VGA_FONT_TTF}"
  COMMENT "Converting the VGA 8x16 font"
  VERBATIM)
target_sources(zamo_host_common PRIVATE "${ZAMO_VGA_FONT_CPP}")

set(ZAMO_CGA_FONT_CPP "${ZAMO_GENERATED_DIR}/cga_font.cpp")
add_custom_command(
  OUTPUT "${ZAMO_CGA_FONT_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZAMO_GENERATED_DIR}"
  COMMAND make_pc_font "${ZAMO_CGA_FONT_TTF}" 8 "${ZAMO_CGA_FONT_CPP}"
          platform/graph/cga_font.h graph CgaFont8x8
  DEPENDS make_pc_font "${ZAMO_CGA_FONT_TTF}"
  COMMENT "Converting the CGA 8x8 font"
  VERBATIM)
target_sources(zamo_platform PRIVATE "${ZAMO_CGA_FONT_CPP}")
target_link_libraries(zamo_host_common PUBLIC PNG::PNG)

# --- the eight graphics files ------------------------------------------------
# The Hershey reader and the font composer, shared by the generator and the
# unit tests.
add_library(zamo_font_tools STATIC tools/hershey.cpp tools/stroke_font.cpp)
target_include_directories(zamo_font_tools PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zamo_font_tools PUBLIC zamo_platform)

add_executable(make_graphics_files tools/make_graphics_files.cpp)
target_link_libraries(make_graphics_files PRIVATE zamo_font_tools)

set(ZAMO_DATA_DIR "${CMAKE_BINARY_DIR}/data")
set(ZAMO_GRAPHICS_FILES)
foreach(name CGA.BGI ATT.BGI EGAVGA.BGI HERC.BGI LITT.CHR SANS.CHR TRIP.CHR GOTH.CHR)
  list(APPEND ZAMO_GRAPHICS_FILES "${ZAMO_DATA_DIR}/${name}")
endforeach()
add_custom_command(
  OUTPUT ${ZAMO_GRAPHICS_FILES}
  COMMAND make_graphics_files "${ZAMO_HERSHEY_DIR}" "${ZAMO_DATA_DIR}"
  DEPENDS make_graphics_files ${ZAMO_HERSHEY_FILES}
  COMMENT "Writing the graphics driver and font files"
  VERBATIM)
# The sample question lists travel with the graphics files on drive C:.
file(GLOB ZAMO_SAMPLE_LISTS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.ZMO")
file(MAKE_DIRECTORY "${ZAMO_DATA_DIR}")
foreach(list ${ZAMO_SAMPLE_LISTS})
  get_filename_component(list_name "${list}" NAME)
  configure_file("${list}" "${ZAMO_DATA_DIR}/${list_name}" COPYONLY)
endforeach()
add_custom_target(zamo_graphics_files ALL DEPENDS ${ZAMO_GRAPHICS_FILES})
add_dependencies(zamo-script zamo_graphics_files)
if(TARGET zamo)
  add_dependencies(zamo zamo_graphics_files)
endif()

if(TARGET zamo_benchmarks)
  add_dependencies(zamo_benchmarks zamo_graphics_files)
  target_compile_definitions(zamo_benchmarks PRIVATE ZAMO_BUILD_DATA_DIR="${ZAMO_DATA_DIR}")
endif()
if(TARGET zamo_unit_tests)
  target_link_libraries(zamo_unit_tests PRIVATE zamo_font_tools)
  add_dependencies(zamo_unit_tests zamo_graphics_files)
  target_compile_definitions(zamo_unit_tests PRIVATE
    ZAMO_BUILD_DATA_DIR="${ZAMO_DATA_DIR}"
    ZAMO_HERSHEY_DIR="${ZAMO_HERSHEY_DIR}")
endif()
