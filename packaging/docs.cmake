# The package's documents: the copyright in Debian's machine-readable form, made from LICENSE, the
# changelog and the manual pages, compressed as Debian wants them.
set(ondrel_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/ondrel)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  changelog ${PROJECT_SOURCE_DIR}/LICENSE)
find_program(ONDREL_GZIP gzip REQUIRED)

# The changelog's first entry names the version and the day it was released: the version must be
# the one project() holds, and the day is the release date that the AppStream metadata lists.
file(STRINGS changelog ondrel_changelog_head LIMIT_COUNT 1)
if(NOT ondrel_changelog_head MATCHES "^ondrel \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry for ondrel")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is for ${CMAKE_MATCH_1}, "
    "the project is at ${PROJECT_VERSION}")
endif()
file(STRINGS changelog ondrel_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT ondrel_changelog_trailer MATCHES
   ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog's newest entry has no date in the Debian form")
endif()
set(ondrel_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND ondrel_months ${CMAKE_MATCH_2} ondrel_month)
math(EXPR ondrel_month "${ondrel_month} + 1")
string(LENGTH "${CMAKE_MATCH_1}" ondrel_day_digits)
set(ondrel_day ${CMAKE_MATCH_1})
if(ondrel_day_digits EQUAL 1)
  set(ondrel_day 0${ondrel_day})
endif()
if(ondrel_month LESS 10)
  set(ondrel_month 0${ondrel_month})
endif()
set(ondrel_release_date ${CMAKE_MATCH_3}-${ondrel_month}-${ondrel_day})

# The copyright file holds LICENSE's holders and its terms, indented, with "." for empty lines.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE ondrel_license)
if(NOT ondrel_license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no copyright line followed by its terms")
endif()
set(ondrel_copyright_holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" ondrel_license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " ondrel_license_text " ${ondrel_license_text}")
set(ondrel_copyright_source "${ONDREL_HOME_PAGE}")
configure_file(copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${ondrel_doc_dir})

set(ondrel_gzipped)
function(ondrel_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${ONDREL_GZIP} -DIN=${source} -DOUT=${output}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    DEPENDS ${source} ${CMAKE_CURRENT_SOURCE_DIR}/gzip_file.cmake
    VERBATIM)
  set(ondrel_gzipped ${ondrel_gzipped} ${output} PARENT_SCOPE)
endfunction()

ondrel_gzip(${CMAKE_CURRENT_SOURCE_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${ondrel_doc_dir})

# The manual pages carry the version and the release date.
foreach(page ondrel.1 ondrel-convert.1)
  configure_file(man/${page}.in man/${page} @ONLY)
  ondrel_gzip(${CMAKE_CURRENT_BINARY_DIR}/man/${page} ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(ondrel_docs ALL DEPENDS ${ondrel_gzipped})
