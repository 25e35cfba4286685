# ondrel_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [GUI])
# One test program, one CTest entry. Core tests link GoogleTest's main; GUI tests are Qt Test
# programs that run on the offscreen platform and carry the label `gui`.
function(ondrel_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(T_GUI)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0")
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
    set_tests_properties(${T_NAME} PROPERTIES LABELS core)
  endif()
endfunction()
