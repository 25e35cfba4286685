# The window half of the converter: the main window, its controls, the key filter, the message
# box and error report, the locale's separators and the program's icon.
target_sources(ondrel_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_title.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1.h
  ${CMAKE_CURRENT_LIST_DIR}/form1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_box.h
  ${CMAKE_CURRENT_LIST_DIR}/list_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_separators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radio_group.h
  ${CMAKE_CURRENT_LIST_DIR}/radio_group.cpp
  ${CMAKE_CURRENT_LIST_DIR}/show_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spin_edit.h
  ${CMAKE_CURRENT_LIST_DIR}/spin_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static_text.h
  ${CMAKE_CURRENT_LIST_DIR}/static_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons/ondrel_icons.qrc
)

# Grabs pictures of the real window for the README; scripts/screenshot runs it.
add_executable(ondrel_screenshot EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp)
target_link_libraries(ondrel_screenshot PRIVATE ondrel_gui)
