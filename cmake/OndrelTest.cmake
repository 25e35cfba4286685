# ondrel_add_test(NAME <name> SOURCES <files...> [GUI] [LIBS <libs...>])
# One test program, one CTest entry. Core tests link GoogleTest's main; GUI tests are Qt Test
# programs that run on the offscreen platform and carry the label `gui`.
function(ondrel_add_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_GUI)
    set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON)
    target_link_libraries(${T_NAME} PRIVATE ondrel_gui Qt6::Test ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS gui
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0")
  else()
    target_link_libraries(${T_NAME} PRIVATE ondrel_core GTest::gtest_main ${T_LIBS})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS core)
  endif()
endfunction()
