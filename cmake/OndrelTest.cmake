# ondrel_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [GUI | DESKTOP] [ENV <VAR=value>...])
# One test program, one CTest entry. Core tests link GoogleTest's main; GUI tests are Qt Test
# programs that run on the offscreen platform and carry the label `gui`. DESKTOP tests are Qt Test
# programs that run on a real X server with a window manager, which scripts/desktop-session starts
# for each; they carry the label `desktop` and are skipped unless the desktop stage
# (scripts/desktop-test) runs them.
# Every test runs in the C.UTF-8 locale whatever the user's desktop is; a test that shows the
# program under another locale names it in ENV, which comes after it and so wins.
function(ondrel_add_test)
  cmake_parse_arguments(T "GUI;DESKTOP" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI OR T_DESKTOP)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
  endif()
  if(T_DESKTOP)
    add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/scripts/desktop-session --test
      $<TARGET_FILE:${T_NAME}>)
    set_tests_properties(${T_NAME} PROPERTIES LABELS desktop SKIP_RETURN_CODE 77 TIMEOUT 300
      ENVIRONMENT "LC_ALL=C.UTF-8;QT_FATAL_WARNINGS=0;${T_ENV}")
  elseif(T_GUI)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui
      ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;${T_ENV}")
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS core ENVIRONMENT "LC_ALL=C.UTF-8;${T_ENV}")
  endif()
endfunction()
