# The program's icon at every size of the hicolor theme, each rendered from the one drawing,
# ondrel.svg, by the render script beside it. Included by the window, which carries them as its
# resource, and by the packaging, which installs them with the drawing.
set(ONDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ONDREL_ICON_SOURCE ${CMAKE_CURRENT_LIST_DIR}/ondrel.svg)
set(ONDREL_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
# The render script runs it; a build without it stops here rather than half-way.
find_program(ONDREL_RSVG_CONVERT rsvg-convert REQUIRED)

# ondrel_render_icons(VARIABLE): the rules that render them, for the one folder that builds them;
# VARIABLE gets the PNGs' paths.
function(ondrel_render_icons variable)
  set(pngs)
  foreach(size IN LISTS ONDREL_ICON_SIZES)
    set(png ${ONDREL_ICON_DIR}/${size}x${size}/apps/ondrel.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ONDREL_ICON_DIR}/${size}x${size}/apps
      COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/render ${size} ${png} ${ONDREL_ICON_SOURCE}
      DEPENDS ${ONDREL_ICON_SOURCE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/render
      COMMENT "Rendering the program icon at ${size} px"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${variable} ${pngs} PARENT_SCOPE)
endfunction()
