# zamo-classe's tests beyond the unit tests, each with the label e2e (a
# server on the loopback interface, a browser):
#   classroom.server.*   the server over 127.0.0.1 and ::1 (GoogleTest)
add_executable(zamo_classroom_server_tests ${CMAKE_CURRENT_LIST_DIR}/server_test.cpp)
target_link_libraries(zamo_classroom_server_tests PRIVATE zamo_classroom_server GTest::gtest
                      GTest::gtest_main)
gtest_discover_tests(zamo_classroom_server_tests TEST_PREFIX classroom.server.
                     PROPERTIES LABELS e2e TIMEOUT 60 DISCOVERY_TIMEOUT 60)

#   classroom.browser    a whole game in Chromium (tests/web's puppeteer-core)
set(ZAMO_CLASSROOM_NODE_DIR "${CMAKE_BINARY_DIR}/classroom-node")
add_test(NAME classroom.browser_setup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../web/setup.sh ${ZAMO_CLASSROOM_NODE_DIR} --no-page)
set_tests_properties(classroom.browser_setup PROPERTIES FIXTURES_SETUP zamo_classroom_web
  SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS e2e)
add_test(NAME classroom.browser
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../web/run.sh ${ZAMO_CLASSROOM_NODE_DIR}
          ${CMAKE_CURRENT_LIST_DIR}/browser.test.js $<TARGET_FILE:zamo-classe>)
set_tests_properties(classroom.browser PROPERTIES FIXTURES_REQUIRED zamo_classroom_web
  SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS e2e)
