# zamo-list, the command-line companion: question files from and to Aiken,
# GIFT, Moodle XML (pugixml) and CSV (libcsv), its command line by CLI11. All
# three from Debian: libpugixml-dev, libcsv-dev, libcli11-dev.

find_package(pugixml REQUIRED CONFIG)
find_path(ZAMO_CSV_INCLUDE_DIR csv.h)
find_library(ZAMO_CSV_LIBRARY csv)
if(NOT ZAMO_CSV_INCLUDE_DIR OR NOT ZAMO_CSV_LIBRARY)
  message(FATAL_ERROR "libcsv is missing: install the Debian package libcsv-dev")
endif()

# The readers and writers of the formats and the import itself: bytes in and
# out, no file opened and no command line (a page can build them as they are).
# On the list model alone, no screen of the program.
file(GLOB ZAMO_LIST_SOURCES CONFIGURE_DEPENDS src/tools/zamo_list/*.cpp)
list(FILTER ZAMO_LIST_SOURCES EXCLUDE REGEX ".*/(commands|input_file|zmo_file|main)\\.cpp$")
add_library(zamo_list_import STATIC ${ZAMO_LIST_SOURCES})
target_include_directories(zamo_list_import PUBLIC src PRIVATE ${ZAMO_CSV_INCLUDE_DIR})
target_link_libraries(zamo_list_import PUBLIC zamo_list_model
                      PRIVATE pugixml::pugixml ${ZAMO_CSV_LIBRARY})

# The commands on files, shared with the unit tests.
add_library(zamo_list_core STATIC src/tools/zamo_list/commands.cpp
            src/tools/zamo_list/input_file.cpp src/tools/zamo_list/zmo_file.cpp)
target_link_libraries(zamo_list_core PUBLIC zamo_list_import)

add_executable(zamo-list src/tools/zamo_list/main.cpp)
target_link_libraries(zamo-list PRIVATE zamo_list_core zamo_cli)
