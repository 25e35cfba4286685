# The AppStream metadata that software centres show: summary, description, and, once the program
# has a published home page, that page and the screenshot on it.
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

# A software centre would send its users to the addresses listed, so an address on one of the
# names reserved for examples (RFC 2606), which no one publishes, is left out: the metadata then
# names no home page and shows no screenshot rather than a page that does not exist.
function(ondrel_published out url)
  set(reserved "example\\.(org|com|net)|example|invalid|localhost|test")
  if(url STREQUAL "" OR url MATCHES "^https?://([^/]*\\.)?(${reserved})(:[0-9]+)?(/|$)")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

set(ondrel_metainfo_urls "")
ondrel_published(ondrel_home_page_published "${ONDREL_HOME_PAGE}")
if(ondrel_home_page_published)
  ondrel_xml_escape(ondrel_xml_home_page "${ONDREL_HOME_PAGE}")
  string(APPEND ondrel_metainfo_urls
    "  <url type=\"homepage\">${ondrel_xml_home_page}</url>\n")
endif()
ondrel_published(ondrel_screenshot_published "${ondrel_screenshot_url}")
if(ondrel_screenshot_published)
  ondrel_xml_escape(ondrel_xml_screenshot "${ondrel_screenshot_url}")
  string(APPEND ondrel_metainfo_urls
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>The window at start-up, showing one seventh as a decimal</caption>\n"
    "      <image>${ondrel_xml_screenshot}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()

configure_file(ondrel.metainfo.xml.in ${ondrel_component_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ondrel_component_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
