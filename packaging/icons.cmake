# The program's 32 x 32 picture in the hicolor icon theme, as drawn and as a scalable SVG of the
# same pixels, so that menus and docks that want a larger icon do not show it blurred.
add_executable(ondrel_icon_export icon_export.cpp)
target_link_libraries(ondrel_icon_export PRIVATE Qt6::Gui)

set(ondrel_icon_png ${CMAKE_CURRENT_BINARY_DIR}/icons/32x32/ondrel.png)
set(ondrel_icon_svg ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable/ondrel.svg)
add_custom_command(
  OUTPUT ${ondrel_icon_png} ${ondrel_icon_svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory
    ${CMAKE_CURRENT_BINARY_DIR}/icons/32x32 ${CMAKE_CURRENT_BINARY_DIR}/icons/scalable
  COMMAND ondrel_icon_export ${ondrel_icon_xpm} ${ondrel_icon_png} ${ondrel_icon_svg}
  DEPENDS ondrel_icon_export ${ondrel_icon_xpm}
  COMMENT "Rendering the program icon as PNG and SVG"
  VERBATIM)
add_custom_target(ondrel_icons ALL DEPENDS ${ondrel_icon_png} ${ondrel_icon_svg})

install(FILES ${ondrel_icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${ondrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
