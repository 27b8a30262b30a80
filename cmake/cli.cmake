# The command-line helpers zamo, zamo-list and zamo-classe share
# (src/tools/cli/): CLI11's words in Italian, the usage error, the digits.
# CLI11 from Debian: libcli11-dev.
find_package(CLI11 REQUIRED CONFIG)
add_library(zamo_cli STATIC src/tools/cli/italian_cli.cpp)
target_include_directories(zamo_cli PUBLIC src)
target_link_libraries(zamo_cli PUBLIC CLI11::CLI11 zamo_platform)
