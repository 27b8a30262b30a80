# cmake -DPAGE=index.html -DSCRIPT=zamo-single.js -DICON=zamo.svg -DOUTPUT=zamo.html -P inline_page.cmake
# Writes the page with its one script and its icon inlined, for a page that
# needs no server. What only a served page uses (the web app's manifest, the
# home-screen icon) is left out.
file(READ "${PAGE}" page)
file(READ "${SCRIPT}" script)
set(tag "<script src=\"zamo.js\"></script>")
string(FIND "${page}" "${tag}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${tag} to replace")
endif()
# Inside <script> the text must not close the element early.
string(TOLOWER "${script}" lower)
string(FIND "${lower}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds \"</script\": it cannot be inlined as it is")
endif()
string(REPLACE "${tag}" "<script>\n${script}\n</script>" page "${page}")

# The icon as a data: URL, its few special characters escaped.
file(READ "${ICON}" icon)
foreach(pair "%;%25" "#;%23" "\";%22" "<;%3C" ">;%3E" "\n;%0A")
  list(GET pair 0 from)
  list(GET pair 1 to)
  string(REPLACE "${from}" "${to}" icon "${icon}")
endforeach()
string(REPLACE "\"zamo.svg\"" "\"data:image/svg+xml,${icon}\"" page "${page}")
string(REGEX REPLACE "<link rel=\"(manifest|apple-touch-icon)\"[^>]*>\n" "" page "${page}")

file(WRITE "${OUTPUT}.part" "${page}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
