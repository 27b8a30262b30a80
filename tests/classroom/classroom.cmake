# zamo-classe's tests beyond the unit tests, each with the label e2e (a
# server on the loopback interface, a browser):
#   classroom.server.*   the server over 127.0.0.1 and ::1 (GoogleTest)
add_executable(zamo_classroom_server_tests ${CMAKE_CURRENT_LIST_DIR}/server_test.cpp)
target_link_libraries(zamo_classroom_server_tests PRIVATE zamo_classroom_server GTest::gtest
                      GTest::gtest_main)
gtest_discover_tests(zamo_classroom_server_tests TEST_PREFIX classroom.server.
                     PROPERTIES LABELS e2e TIMEOUT 60 DISCOVERY_TIMEOUT 60)
