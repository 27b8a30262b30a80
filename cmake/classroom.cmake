# zamo-classe, the whole class playing one list live: the game's rules
# (src/classroom/, no sockets), the network (src/classroom/net/: Boost.Beast
# over Asio, knowing nothing of the game but classroom/wire.h), the server
# between them (src/classroom/server/, one thread), and the pages, built into
# the program from src/classroom/pages/ with the PC font of fonts-pc. From Debian:
# libboost-dev, nlohmann-json3-dev, libqrencode-dev (and libcsv-dev, CLI11 of
# zamo-list).

find_package(Boost 1.74 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
set(ZAMO_VGA_FONT_TTF "/usr/share/fonts/pc/Px_IBM_VGA8.ttf" CACHE FILEPATH
    "The IBM VGA 8x16 pixel font (Debian package fonts-pc)")

# The rules: the game, the messages, the views, the results, the QR code.
file(GLOB ZAMO_CLASSROOM_SOURCES CONFIGURE_DEPENDS src/classroom/*.cpp)
add_library(zamo_classroom STATIC ${ZAMO_CLASSROOM_SOURCES})
target_include_directories(zamo_classroom PUBLIC src PRIVATE ${ZAMO_CSV_INCLUDE_DIR})
target_link_libraries(zamo_classroom PUBLIC zamo_list_model nlohmann_json::nlohmann_json
                      PRIVATE PkgConfig::QRENCODE ${ZAMO_CSV_LIBRARY})

# The register (src/classroom/registro/): every game of a class kept in SQLite,
# through SQLiteCpp (libsqlitecpp-dev), with its reports and export.
find_package(SQLiteCpp REQUIRED)
file(GLOB ZAMO_REGISTRO_SOURCES CONFIGURE_DEPENDS src/classroom/registro/*.cpp)
add_library(zamo_registro STATIC ${ZAMO_REGISTRO_SOURCES})
target_include_directories(zamo_registro PRIVATE ${ZAMO_CSV_INCLUDE_DIR})
target_link_libraries(zamo_registro PUBLIC zamo_classroom SQLiteCpp PRIVATE ${ZAMO_CSV_LIBRARY})

# The pages, as the table of classroom/server/static_files.h.
set(ZAMO_CLASSROOM_PAGE_DIR "${CMAKE_SOURCE_DIR}/src/classroom/pages")
set(ZAMO_CLASSROOM_PAGES)
set(ZAMO_CLASSROOM_PAGE_FILES)
foreach(page alunno.html alunno.js alunno.css insegnante.html insegnante.js insegnante.css
             registro.html registro.js registro.css)
  list(APPEND ZAMO_CLASSROOM_PAGES "/${page}=${ZAMO_CLASSROOM_PAGE_DIR}/${page}")
  list(APPEND ZAMO_CLASSROOM_PAGE_FILES "${ZAMO_CLASSROOM_PAGE_DIR}/${page}")
endforeach()
list(APPEND ZAMO_CLASSROOM_PAGES "/pc.ttf=${ZAMO_VGA_FONT_TTF}")
list(APPEND ZAMO_CLASSROOM_PAGE_FILES "${ZAMO_VGA_FONT_TTF}")
set(ZAMO_CLASSROOM_PAGES_CPP "${CMAKE_BINARY_DIR}/generated/classroom_pages.cpp")
add_custom_command(
  OUTPUT "${ZAMO_CLASSROOM_PAGES_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND ${CMAKE_COMMAND} "-DFILES=${ZAMO_CLASSROOM_PAGES}" "-DOUTPUT=${ZAMO_CLASSROOM_PAGES_CPP}"
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake"
  DEPENDS ${ZAMO_CLASSROOM_PAGE_FILES} "${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake"
  COMMENT "Building the classroom's pages into the program"
  VERBATIM)

# The network: sessions, the listener, what is still to be sent.
file(GLOB ZAMO_CLASSROOM_NET_SOURCES CONFIGURE_DEPENDS src/classroom/net/*.cpp)
add_library(zamo_classroom_net STATIC ${ZAMO_CLASSROOM_NET_SOURCES})
target_include_directories(zamo_classroom_net PUBLIC src)
target_link_libraries(zamo_classroom_net PUBLIC Boost::headers Threads::Threads)

# The server, shared with its tests.
file(GLOB ZAMO_CLASSROOM_SERVER_SOURCES CONFIGURE_DEPENDS src/classroom/server/*.cpp)
list(FILTER ZAMO_CLASSROOM_SERVER_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(zamo_classroom_server STATIC ${ZAMO_CLASSROOM_SERVER_SOURCES}
            "${ZAMO_CLASSROOM_PAGES_CPP}")
target_link_libraries(zamo_classroom_server PUBLIC zamo_classroom zamo_classroom_net
                      zamo_registro PRIVATE zamo_cli)

add_executable(zamo-classe src/classroom/server/main.cpp)
target_link_libraries(zamo-classe PRIVATE zamo_classroom_server)
