# The register's tests beyond the unit tests (tests/unit/registro_*):
#   registro.processes     a writer killed with SIGKILL mid-answer; three
#                          writing one file at once (registro_writer)
#   registro.command_line  zamo-classe classe and registro as a teacher uses them
#   registro.libreoffice   LibreOffice reads the export in columns (e2e; it
#                          installs libreoffice-calc-nogui, or is skipped)
#   registro.page          the "Registro" page in Chromium, served through the
#                          routes by registro_writer (e2e)
add_executable(registro_writer ${CMAKE_CURRENT_LIST_DIR}/registro_writer.cpp)
target_link_libraries(registro_writer PRIVATE zamo_classroom_server)
add_executable(zamo_registro_process_tests ${CMAKE_CURRENT_LIST_DIR}/registro_processes_test.cpp)
target_link_libraries(zamo_registro_process_tests PRIVATE zamo_registro GTest::gtest
                      GTest::gtest_main)
target_compile_definitions(zamo_registro_process_tests PRIVATE
                           ZAMO_REGISTRO_WRITER="$<TARGET_FILE:registro_writer>")
add_dependencies(zamo_registro_process_tests registro_writer)
gtest_discover_tests(zamo_registro_process_tests TEST_PREFIX registro.processes.
                     PROPERTIES TIMEOUT 120 DISCOVERY_TIMEOUT 60)

add_test(NAME registro.command_line
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/registro_cli_test.sh $<TARGET_FILE:zamo-classe>
          $<TARGET_FILE:registro_writer>)
set_tests_properties(registro.command_line PROPERTIES TIMEOUT 60)

add_test(NAME registro.libreoffice
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/registro_libreoffice_test.sh $<TARGET_FILE:zamo-classe>
          $<TARGET_FILE:registro_writer> ${CMAKE_SOURCE_DIR}/scripts/deps.sh)
set_tests_properties(registro.libreoffice PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77 LABELS e2e)

add_test(NAME registro.page
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../web/run.sh ${ZAMO_CLASSROOM_NODE_DIR}
          ${CMAKE_CURRENT_LIST_DIR}/registro_page.test.js $<TARGET_FILE:registro_writer>)
set_tests_properties(registro.page PROPERTIES FIXTURES_REQUIRED zamo_classroom_web
  SKIP_RETURN_CODE 77 TIMEOUT 120 LABELS e2e)
