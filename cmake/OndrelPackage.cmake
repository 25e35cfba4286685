# The CMake package of the installed library: OndrelConfig.cmake, its version file and the
# exported targets, under <libdir>/cmake/Ondrel/. A program built against one major version keeps
# building against any later release of the same major version.
include(CMakePackageConfigHelpers)

set(ondrel_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Ondrel)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OndrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OndrelConfig.cmake INSTALL_DESTINATION ${ondrel_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OndrelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(EXPORT OndrelTargets NAMESPACE Ondrel:: DESTINATION ${ondrel_package_dir}
  COMPONENT Development)
install(FILES ${PROJECT_BINARY_DIR}/OndrelConfig.cmake ${PROJECT_BINARY_DIR}/OndrelConfigVersion.cmake
  DESTINATION ${ondrel_package_dir} COMPONENT Development)

# The installed package's name for the core, for a project that takes Ondrel in with
# add_subdirectory instead: its target_link_libraries reads the same either way.
add_library(Ondrel::core ALIAS ondrel_core)
