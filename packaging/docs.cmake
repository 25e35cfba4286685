# The manual pages, which carry the version and the day it was released.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/debian/changelog)

# The changelog's first entry names the version and the day it was released: the version must be
# the one project() holds, and the day (in UTC) is the release date that the manual pages and the
# AppStream metadata give. dpkg's own reader parses it, as the package build does.
find_program(ONDREL_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
function(ondrel_changelog_field field variable)
  execute_process(
    COMMAND ${ONDREL_DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/debian/changelog -S ${field}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()
ondrel_changelog_field(Version ondrel_changelog_version)
if(NOT ondrel_changelog_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is for ${ondrel_changelog_version}, "
    "the project is at ${PROJECT_VERSION}")
endif()
ondrel_changelog_field(Timestamp ondrel_changelog_timestamp)
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; a caller's own value comes back.
set(ondrel_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ondrel_changelog_timestamp})
string(TIMESTAMP ondrel_release_date "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${ondrel_saved_epoch}")

# Installed as they are: the package build compresses them as Debian does.
foreach(page ondrel.1 ondrel-convert.1 ondrel-plan.1)
  configure_file(man/${page}.in man/${page} @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
