# The AppStream metadata that software centres show: summary, description, home page, screenshot.
# Empty: screenshot-start.png at the home page, whatever the home page is set to.
set(ONDREL_SCREENSHOT_URL ""
    CACHE STRING "Where the published picture of the window at start-up can be fetched")
set(ondrel_screenshot_url "${ONDREL_SCREENSHOT_URL}")
if(ondrel_screenshot_url STREQUAL "")
  set(ondrel_screenshot_url "${ONDREL_HOME_PAGE}screenshot-start.png")
endif()

# Build settings may hold any text; the metadata is XML.
function(ondrel_xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
ondrel_xml_escape(ondrel_xml_home_page "${ONDREL_HOME_PAGE}")
ondrel_xml_escape(ondrel_xml_screenshot "${ondrel_screenshot_url}")

configure_file(ondrel.metainfo.xml.in ${ondrel_component_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ondrel_component_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
