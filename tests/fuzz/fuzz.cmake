# Fuzz targets: each tests/fuzz/fuzz_<name>.cpp checks one reader of outside
# input, or the graphics library under any arguments (LLVMFuzzerTestOneInput). With ZAMO_FUZZ (clang) they become libFuzzer
# programs (scripts/run_fuzzers.sh runs them); in every other build a replay
# program runs each over its seed corpus and the inputs of past crashes
# (tests/fuzz/corpus/<name>, tests/fuzz/regressions/<name>), as a test.
file(GLOB ZAMO_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fuzz_*.cpp)
foreach(source ${ZAMO_FUZZ_TARGETS})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${stem})
  if(ZAMO_FUZZ)
    add_executable(${stem} ${source})
    target_compile_options(${stem} PRIVATE -fsanitize=fuzzer)
    target_link_options(${stem} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${stem} ${source} ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
    add_test(NAME fuzz.replay.${name}
      COMMAND ${stem} ${CMAKE_CURRENT_LIST_DIR}/corpus/${name}
              ${CMAKE_CURRENT_LIST_DIR}/regressions/${name})
  endif()
  target_link_libraries(${stem} PRIVATE zamo_headless zamo_terminal)
  if(TARGET zamo_classroom)
    target_link_libraries(${stem} PRIVATE zamo_classroom)
  endif()
endforeach()
# The graphics library's target draws with the shipped drivers and fonts.
if(TARGET fuzz_graph)
  target_compile_definitions(fuzz_graph PRIVATE ZAMO_BUILD_DATA_DIR="${CMAKE_BINARY_DIR}/data")
  add_dependencies(fuzz_graph zamo_graphics_files)
endif()
# The import of zamo-list's formats: bytes in, questions and messages out.
if(TARGET fuzz_list_import)
  target_link_libraries(fuzz_list_import PRIVATE zamo_list_import)
endif()
