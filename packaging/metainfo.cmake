# The AppStream metadata that software centres show: summary, description, home page, screenshot.
set(ONDREL_SCREENSHOT_URL "${ONDREL_HOME_PAGE}screenshot-start.png"
    CACHE STRING "Where the published picture of the window at start-up can be fetched")

# The day this version was released; a new version brings a new date.
set(ondrel_release_date 2026-12-22)

# Build settings may hold any text; the metadata is XML.
function(ondrel_xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
ondrel_xml_escape(ondrel_xml_home_page "${ONDREL_HOME_PAGE}")
ondrel_xml_escape(ondrel_xml_screenshot "${ONDREL_SCREENSHOT_URL}")

configure_file(ondrel.metainfo.xml.in ${ondrel_component_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ondrel_component_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
