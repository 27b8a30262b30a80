# The page's browser tests (tests/web/): web.setup builds the page
# (scripts/build_web.sh) and installs puppeteer-core and axe-core into the
# build tree; each test then drives headless Chromium. All skip (77) where
# Emscripten, Chromium or npm is missing. They have the label e2e, which the
# sanitizer and clang runs leave out.
set(ZAMO_WEB_NODE_DIR "${CMAKE_BINARY_DIR}/web-node")
add_test(NAME web.setup COMMAND ${CMAKE_CURRENT_LIST_DIR}/setup.sh ${ZAMO_WEB_NODE_DIR})
set_tests_properties(web.setup PROPERTIES FIXTURES_SETUP zamo_web SKIP_RETURN_CODE 77
  TIMEOUT 1200 LABELS e2e)
foreach(case menu sound round_trip upload one_file picture page offline touch speech import
    recovery phone_edit countdown)
  add_test(NAME web.${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh ${ZAMO_WEB_NODE_DIR} ${case})
  set_tests_properties(web.${case} PROPERTIES FIXTURES_REQUIRED zamo_web
    SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS e2e
    ENVIRONMENT "ZAMO_SCRIPT=$<TARGET_FILE:zamo-script>;ZAMO_LIST=$<TARGET_FILE:zamo-list>")
endforeach()
# The figures (sizes, times to the first frame and to the main menu, served
# and from file://, idle CPU), alone on the machine so that what it measures
# is the page's own.
add_test(NAME web.figures COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh ${ZAMO_WEB_NODE_DIR} figures)
set_tests_properties(web.figures PROPERTIES FIXTURES_REQUIRED zamo_web SKIP_RETURN_CODE 77
  TIMEOUT 300 RUN_SERIAL TRUE LABELS e2e)
# A game on VGA, on the served page and on zamo.html: once the graphics
# library is part of the build.
if(EXISTS "${CMAKE_SOURCE_DIR}/src/platform/graph")
  foreach(form served one_file)
    add_test(NAME web.game.${form}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh ${ZAMO_WEB_NODE_DIR} game ${form})
    set_tests_properties(web.game.${form} PROPERTIES FIXTURES_REQUIRED zamo_web
      SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS e2e)
  endforeach()
endif()
