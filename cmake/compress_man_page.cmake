# cmake -DGZIP=gzip -DIN=page.1 -DOUT=page.1.gz -P compress_man_page.cmake
# gzip -9n: no name and no time inside, so a page always makes the same bytes.
execute_process(COMMAND "${GZIP}" -9nc "${IN}" OUTPUT_FILE "${OUT}.part" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUT}.part")
  message(FATAL_ERROR "gzip failed on ${IN}")
endif()
file(RENAME "${OUT}.part" "${OUT}")
