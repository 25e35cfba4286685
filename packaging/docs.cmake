# The package's documents: the copyright in Debian's machine-readable form, made from LICENSE, the
# changelog and the manual pages, compressed as Debian wants them.
set(ondrel_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/ondrel)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  changelog ${PROJECT_SOURCE_DIR}/LICENSE)
find_program(ONDREL_GZIP gzip REQUIRED)

# The changelog's first entry names the version and the day it was released: the version must be
# the one project() holds, and the day (in UTC) is the release date that the AppStream metadata
# lists. dpkg's own reader parses it, as the package check does.
find_program(ONDREL_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
function(ondrel_changelog_field field variable)
  execute_process(
    COMMAND ${ONDREL_DPKG_PARSECHANGELOG} -l ${CMAKE_CURRENT_SOURCE_DIR}/changelog -S ${field}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
ondrel_changelog_field(Version ondrel_changelog_version)
if(NOT ondrel_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is for ${ondrel_changelog_version}, "
    "the project is at ${PROJECT_VERSION}")
endif()
ondrel_changelog_field(Timestamp ondrel_changelog_timestamp)
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; a caller's own value comes back.
set(ondrel_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ondrel_changelog_timestamp})
string(TIMESTAMP ondrel_release_date "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${ondrel_saved_epoch}")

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
