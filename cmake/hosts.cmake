# The hosts that show the program to a person: the SDL window, the terminal
# host (with the speaker through SDL audio) and the `zamo` launcher.

find_package(SDL2 REQUIRED CONFIG)

# The speaker through SDL's audio alone; SDL stays inside src/hosts/sdl/.
add_library(zamo_sdl_audio STATIC
  src/hosts/sdl/sdl_audio.cpp
  src/hosts/sdl/speaker_stream.cpp
  src/hosts/sdl/speaker_wave.cpp
  src/hosts/sdl/stop_signals.cpp)
target_include_directories(zamo_sdl_audio PUBLIC src)
target_link_libraries(zamo_sdl_audio PRIVATE SDL2::SDL2)

# The window host: key table, picture, frames, mouse, joystick, the Host itself.
file(GLOB ZAMO_SDL_WINDOW_SOURCES CONFIGURE_DEPENDS src/hosts/sdl/*.cpp)
list(FILTER ZAMO_SDL_WINDOW_SOURCES EXCLUDE REGEX ".*/(sdl_audio|speaker_stream|speaker_wave|stop_signals)\\.cpp$")
add_library(zamo_sdl_window STATIC ${ZAMO_SDL_WINDOW_SOURCES})
# Each frame's pixels: loops the compiler's vectorizer makes several times faster.
set_source_files_properties(src/hosts/sdl/picture.cpp src/hosts/sdl/indexed_frame.cpp
  PROPERTIES COMPILE_OPTIONS -O3)
# Xlib itself only for one error SDL's X11 driver can leave fatal (x11_errors.h).
find_package(X11 REQUIRED)
target_link_libraries(zamo_sdl_window PUBLIC zamo_platform zamo_host_common zamo_sdl_audio SDL2::SDL2
  PRIVATE X11::X11)

# The terminal host: input decoder, renderer, tty session, the Host itself.
# Graphics mode as images: sixel through libsixel, kitty's protocol with zlib.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SIXEL REQUIRED IMPORTED_TARGET libsixel)
find_package(ZLIB REQUIRED)
file(GLOB ZAMO_TERMINAL_SOURCES CONFIGURE_DEPENDS src/hosts/terminal/*.cpp)
add_library(zamo_terminal STATIC ${ZAMO_TERMINAL_SOURCES})
target_link_libraries(zamo_terminal PUBLIC zamo_platform PRIVATE PkgConfig::SIXEL ZLIB::ZLIB)

add_executable(zamo src/hosts/zamo_main.cpp)
# Its command line (--help, --version) by CLI11, through the helpers it shares
# with zamo-list and zamo-classe.
target_link_libraries(zamo PRIVATE zamo_sdl_window zamo_terminal zamo_sdl_audio zamo_program
  zamo_host_common zamo_cli)
target_compile_definitions(zamo PRIVATE ZAMO_VERSION="${PROJECT_VERSION}")

# The web host's pure parts, built here for the unit tests; the page itself is
# built with Emscripten by scripts/build_web.sh (cmake/web.cmake).
add_library(zamo_web_logic STATIC
  src/hosts/web/frame.cpp
  src/hosts/web/key_map.cpp
  src/hosts/web/narrator.cpp
  src/hosts/web/pacing.cpp
  src/hosts/web/screen_reading.cpp)
target_link_libraries(zamo_web_logic PUBLIC zamo_host_common)
