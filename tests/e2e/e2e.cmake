# Every test here runs a real host (tmux, Xvfb, real terminals, the window)
# and has the label e2e, which the sanitizer and clang runs leave out.
# End-to-end runs of the terminal host in tmux (tests/e2e/terminal_e2e.sh),
# skipped when tmux is not installed, of the SDL window under a private X
# server (tests/e2e/window_e2e.sh), skipped without Xvfb, and of the
# launcher's host choice.
if(TARGET zamo)
  foreach(case menu sigterm sighup sigint sigquit sigsegv sigabrt suspend suspend_orphaned
             resize idle)
    add_test(NAME e2e.terminal.${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_e2e.sh $<TARGET_FILE:zamo>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/${case} ${case})
    set_tests_properties(e2e.terminal.${case} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
  foreach(case load missing_drive)
    add_test(NAME e2e.disk.${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/disk_e2e.sh $<TARGET_FILE:zamo>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/disk-${case} ${case})
    set_tests_properties(e2e.disk.${case} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
  add_test(NAME e2e.create_save_reload
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/create_save_reload.sh $<TARGET_FILE:zamo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/create-save-reload)
  set_tests_properties(e2e.create_save_reload PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
  add_test(NAME e2e.paste
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/paste_e2e.sh $<TARGET_FILE:zamo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/paste)
  set_tests_properties(e2e.paste PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
  add_test(NAME e2e.mouse
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/mouse_e2e.sh $<TARGET_FILE:zamo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/mouse)
  set_tests_properties(e2e.mouse PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 120)
  foreach(case menu keys sigterm idle mouse speaker size game_vga game_cga)
    add_test(NAME e2e.window.${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/window_e2e.sh $<TARGET_FILE:zamo>
              $<TARGET_FILE:zamo-script> ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/window-${case} ${case})
    set_tests_properties(e2e.window.${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 LABELS e2e)
  endforeach()
  foreach(case sigterm sighup sigint sigusr1 sigpipe sigxfsz sigsegv loaded second_signal
             two_instances no_hard_links fuse_stick killed_writers)
    add_test(NAME e2e.recovery.terminal_${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/recovery_terminal_e2e.sh $<TARGET_FILE:zamo>
              $<TARGET_FILE:zamo_slow_write_shim>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/recovery-${case} ${case})
    set_tests_properties(e2e.recovery.terminal_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
      LABELS e2e ENVIRONMENT "NO_HARD_LINKS_SHIM=$<TARGET_FILE:zamo_no_hard_links_shim>;FUSE_STICK_SHIM=$<TARGET_FILE:zamo_fuse_stick_shim>;KILL_AT_NAMING_SHIM=$<TARGET_FILE:zamo_kill_at_naming_shim>")
  endforeach()
  foreach(case close display second_signal)
    add_test(NAME e2e.recovery.window_${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/recovery_window_e2e.sh $<TARGET_FILE:zamo>
              $<TARGET_FILE:zamo-script> $<TARGET_FILE:zamo_slow_write_shim>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/recovery-window-${case} ${case})
    set_tests_properties(e2e.recovery.window_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
      LABELS e2e)
  endforeach()
  # Alt and Ctrl with keys in a default xterm under Xvfb, and its key modes put back.
  add_test(NAME e2e.terminal_keys.xterm
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/terminal_keys_e2e.sh $<TARGET_FILE:zamo>
            ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/terminal-keys-xterm)
  set_tests_properties(e2e.terminal_keys.xterm PROPERTIES LABELS e2e SKIP_RETURN_CODE 77
    TIMEOUT 180 RUN_SERIAL TRUE)
  add_test(NAME e2e.launcher
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/launcher_e2e.sh $<TARGET_FILE:zamo>)
  set_tests_properties(e2e.launcher PROPERTIES LABELS e2e)
  # A one-question game in real terminals under Xvfb, and the adapter choice in tmux.
  foreach(case xterm mlterm kitty tmux)
    add_test(NAME e2e.game_images.${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/game_images_e2e.sh $<TARGET_FILE:zamo>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/game-images-${case} ${case})
    set_tests_properties(e2e.game_images.${case} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 240)
    # A real terminal drawing with the CPU's OpenGL keeps pace with keys sent
    # blindly only on a machine that is not busy with other tests.
    if(NOT case STREQUAL "tmux")
      set_tests_properties(e2e.game_images.${case} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endif()

# Graphics mode as images in real terminals under Xvfb (tests/e2e/images_e2e.sh):
# the library's demo screen in the terminal host, until the game plays there.
if(TARGET zamo_terminal)
  add_executable(zamo-graphics-demo ${CMAKE_CURRENT_SOURCE_DIR}/e2e/graphics_demo.cpp)
  target_link_libraries(zamo-graphics-demo PRIVATE zamo_terminal zamo_host_common)
  target_include_directories(zamo-graphics-demo PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  # Beside zamo, so that it finds the same data directory.
  set_target_properties(zamo-graphics-demo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
if(TARGET zamo-graphics-demo)
  foreach(case xterm mlterm kitty tmux)
    add_test(NAME e2e.images.${case}
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/images_e2e.sh $<TARGET_FILE:zamo-graphics-demo>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-work/images-${case} ${case})
    set_tests_properties(e2e.images.${case} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
  endforeach()
endif()
