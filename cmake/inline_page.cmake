# cmake -DPAGE=index.html -DSCRIPT=zamo-single.js -DOUTPUT=zamo.html -P inline_page.cmake
# Writes the page with its one script inlined, for a page that needs no server.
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
file(WRITE "${OUTPUT}.part" "${page}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
