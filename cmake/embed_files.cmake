# cmake -DOUTPUT=pages.cpp -DFILES="/path=file;/path=file..." -P embed_files.cmake
# Writes the table of classroom/server/static_files.h: each file's bytes as a
# string literal of hexadecimal escapes, served at its path with the content
# type of its extension.
set(types_html "text/html; charset=utf-8")
set(types_js "text/javascript; charset=utf-8")
set(types_css "text/css; charset=utf-8")
set(types_ttf "font/ttf")
set(types_svg "image/svg+xml")

set(body "")
set(rows "")
set(index 0)
foreach(pair ${FILES})
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} served)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${pair}" ${from} -1 file)
  get_filename_component(extension "${file}" LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 extension)
  if(NOT DEFINED types_${extension})
    message(FATAL_ERROR "${file}: no content type for .${extension}")
  endif()
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  string(APPEND body "const char file${index}[] = \"${escaped}\";\n")
  string(APPEND rows "    {\"${served}\", \"${types_${extension}}\", {file${index}, sizeof file${index} - 1}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.part"
"// Made by cmake/embed_files.cmake from the files named in cmake/classroom.cmake.
#include <cstddef>

#include \"classroom/server/static_files.h\"

namespace classroom::server {
namespace {
${body}}  // namespace

extern const StaticFile staticFiles[] = {
${rows}};
extern const std::size_t staticFileCount = ${index};

}  // namespace classroom::server
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
