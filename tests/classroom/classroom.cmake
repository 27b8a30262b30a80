# zamo-classe's tests beyond the unit tests, each with the label e2e (a
# server on the loopback interface, a browser):
#   classroom.server.*   the server over 127.0.0.1 and ::1 (GoogleTest)
add_executable(zamo_classroom_server_tests ${CMAKE_CURRENT_LIST_DIR}/server_test.cpp
               ${CMAKE_CURRENT_LIST_DIR}/server_fixture.cpp)
target_link_libraries(zamo_classroom_server_tests PRIVATE zamo_classroom_server GTest::gtest
                      GTest::gtest_main)
# GCC 12 under the sanitizers takes Beast's parser of responses for reading a
# boost::optional unset (a false alarm of -Wmaybe-uninitialized); the tests'
# clients are the only ones to parse responses.
set(ZAMO_CLASSROOM_CLIENT_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
target_compile_options(zamo_classroom_server_tests PRIVATE ${ZAMO_CLASSROOM_CLIENT_OPTIONS})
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

#   classroom.projector  the teacher's screen at 1024×768 and 1920×1080 with
#                        40 pupils, its sounds and voice, "Leggi" on phones
add_test(NAME classroom.projector
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../web/run.sh ${ZAMO_CLASSROOM_NODE_DIR}
          ${CMAKE_CURRENT_LIST_DIR}/projector.test.js $<TARGET_FILE:zamo-classe>)
set_tests_properties(classroom.projector PROPERTIES FIXTURES_REQUIRED zamo_classroom_web
  SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS e2e)

#   classroom.load_short  a class of 50 simulated pupils, one question
#                         (the figures of 300 pupils: README, by hand)
add_executable(zamo_classroom_load ${CMAKE_CURRENT_LIST_DIR}/load_tool.cpp)
target_link_libraries(zamo_classroom_load PRIVATE Boost::headers nlohmann_json::nlohmann_json
                      Threads::Threads)
target_compile_options(zamo_classroom_load PRIVATE ${ZAMO_CLASSROOM_CLIENT_OPTIONS})
add_test(NAME classroom.load_short
  COMMAND zamo_classroom_load --server $<TARGET_FILE:zamo-classe> --pupils 50 --questions 1
          --seconds 5 --spread-ms 1000 --limit-s 60)
set_tests_properties(classroom.load_short PROPERTIES LABELS e2e TIMEOUT 90)

#   classroom.load_beside_peer  the same short class against zamo-classe and
#                               the minimal Node.js peer (tests/classroom/peer/,
#                               its npm package ws installed into the build tree)
set(ZAMO_CLASSROOM_PEER_NODE_DIR "${CMAKE_BINARY_DIR}/classroom-peer-node")
add_test(NAME classroom.peer_setup
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/peer/setup.sh ${ZAMO_CLASSROOM_PEER_NODE_DIR})
set_tests_properties(classroom.peer_setup PROPERTIES FIXTURES_SETUP zamo_classroom_peer
  SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS e2e)
add_test(NAME classroom.load_beside_peer
  COMMAND zamo_classroom_load --server $<TARGET_FILE:zamo-classe> --pupils 50 --questions 2
          --seconds 5 --spread-ms 1000 --limit-s 60
          --peer ${CMAKE_CURRENT_LIST_DIR}/peer/peer.js
          --node-modules ${ZAMO_CLASSROOM_PEER_NODE_DIR}/node_modules)
set_tests_properties(classroom.load_beside_peer PROPERTIES FIXTURES_REQUIRED zamo_classroom_peer
  SKIP_RETURN_CODE 77 LABELS e2e TIMEOUT 120)

#   classroom.command_line  the options, the exit codes, what it prints
add_test(NAME classroom.command_line
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli_test.sh $<TARGET_FILE:zamo-classe> ${CMAKE_SOURCE_DIR}/data)
set_tests_properties(classroom.command_line PROPERTIES LABELS e2e TIMEOUT 60)
include(${CMAKE_CURRENT_LIST_DIR}/registro.cmake)
