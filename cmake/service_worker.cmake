# cmake -DTEMPLATE=sw.js -DOUTPUT=page/sw.js -DFILES="a;b;..." -P service_worker.cmake
# Writes the service worker with the page's version: a digest of the page's
# files, so that every change of the page makes browsers take the new one.
set(digests "")
foreach(file ${FILES})
  file(SHA256 "${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 ZAMO_PAGE_VERSION)
configure_file("${TEMPLATE}" "${OUTPUT}.part" @ONLY)
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
