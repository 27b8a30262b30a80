# Sourced by run.sh and test.sh: installs the Debian packages the build needs
# when they are missing (apt-get, through sudo when not root).
ZAMO_BUILD_PACKAGES=(cmake g++ make pkg-config libgtest-dev libgmock-dev libpng-dev libfreetype-dev
  libsdl2-dev libx11-dev libbenchmark-dev fonts-pc hershey-fonts-data libpugixml-dev libcsv-dev libcli11-dev
  libsixel-dev zlib1g-dev)
# zamo-classe: HTTP and WebSocket (Boost.Beast, Asio), JSON, QR codes.
ZAMO_BUILD_PACKAGES+=(libboost-dev nlohmann-json3-dev libqrencode-dev)
# zamo-classe's register: SQLite through SQLiteCpp.
ZAMO_BUILD_PACKAGES+=(libsqlitecpp-dev)
ZAMO_TEST_PACKAGES=(tmux python3)
# The end-to-end tests of graphics mode run real terminals under Xvfb, type
# into them with xdotool and look at screenshots. xterm draws the frames and
# shades of the text screen only with the fonts of xfonts-base.
ZAMO_TEST_PACKAGES+=(xvfb xterm xfonts-base mlterm kitty xdotool imagemagick fonts-dejavu-core)
# The window's end-to-end tests: a private X server, a window manager for
# close requests, key presses, screenshots and their comparison, sound measured.
ZAMO_TEST_PACKAGES+=(openbox wmctrl x11-utils sox)
# The install test checks the desktop entry and the man pages with these.
ZAMO_TEST_PACKAGES+=(desktop-file-utils groff-base)
# The scenarios under memcheck (scripts/run_valgrind.sh).
ZAMO_VALGRIND_PACKAGE=valgrind
# The Debian package (scripts/package.sh): dpkg-shlibdeps finds its dependencies
# (and dpkg-buildflags gives Debian's hardening); its check
# (scripts/check_package.sh) runs lintian on it.
ZAMO_PACKAGE_PACKAGES=(dpkg-dev file)
ZAMO_PACKAGE_CHECK_PACKAGES=(lintian)
# The web page (scripts/build_web.sh) and its browser tests, as command:package
# pairs: a package is installed only where its command is missing (a Node.js
# from elsewhere brings its own npm).
ZAMO_WEB_BUILD_COMMANDS=(emcc:emscripten)
ZAMO_WEB_TEST_COMMANDS=(emcc:emscripten chromium:chromium node:nodejs npm:npm)
# The second compiler CI builds with (test.sh --clang).
ZAMO_CLANG_PACKAGE=clang-16
ZAMO_CLANG_CXX=clang++-16
ZAMO_CLANG_RUNTIME_PACKAGE=libclang-rt-16-dev  # libFuzzer and the sanitizers' runtime

zamo_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# How many jobs to build and test with: one a core, or ZAMO_JOBS.
zamo_jobs() {
  echo "${ZAMO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}

# zamo_build DIR [cmake options...] [-- TARGET...]: configure (once) and build
# into DIR, everything or only the targets named after "--" (and what they
# need).
zamo_build() {
  local dir=$1
  shift
  local options=() targets=() target jobs
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  for target in "$@"; do targets+=(--target "$target"); done
  jobs=$(zamo_jobs)
  cmake -S "$ZAMO_ROOT" -B "$ZAMO_ROOT/$dir" ${options[@]+"${options[@]}"} >/dev/null &&
    cmake --build "$ZAMO_ROOT/$dir" -j "$jobs" ${targets[@]+"${targets[@]}"}
}

# zamo_install_missing_commands COMMAND:PACKAGE...: installs the packages of
# the commands that are not on the PATH.
zamo_install_missing_commands() {
  local packages=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || packages+=("${pair#*:}")
  done
  [ ${#packages[@]} -eq 0 ] || zamo_install_missing "${packages[@]}"
}
