# The files that let other projects use the installed library: a CMake
# package (find_package(graticule) gives graticule::graticule) and a
# pkg-config file. Both name their directories relative to where they are
# installed, as the export of the targets does, so that an installation
# made with `cmake --install --prefix DIR` elsewhere is found as it is.
include(CMakePackageConfigHelpers)

install(EXPORT graticuleTargets
  NAMESPACE graticule::
  DESTINATION ${GRATICULE_PACKAGE_INSTALL_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/graticuleConfig.cmake.in
  ${PROJECT_BINARY_DIR}/graticuleConfig.cmake
  INSTALL_DESTINATION ${GRATICULE_PACKAGE_INSTALL_DIR})
# The soname stays 0 until 1.0, so any 0.x library serves a 0.y request
# with y no greater.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/graticuleConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/graticuleConfig.cmake
  ${PROJECT_BINARY_DIR}/graticuleConfigVersion.cmake
  DESTINATION ${GRATICULE_PACKAGE_INSTALL_DIR})

# A directory of the installation in graticule.pc: relative to the prefix
# where it lies inside it, otherwise absolute.
function(graticule_pc_directory out relative full)
  if(IS_ABSOLUTE "${relative}")
    set(${out} "${full}" PARENT_SCOPE)
  else()
    set(${out} "\${prefix}/${relative}" PARENT_SCOPE)
  endif()
endfunction()

set(GRATICULE_PC_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(GRATICULE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH GRATICULE_PC_UP
    ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
  string(REGEX REPLACE "/$" "" GRATICULE_PC_UP "${GRATICULE_PC_UP}")
  set(GRATICULE_PC_PREFIX "\${pcfiledir}/${GRATICULE_PC_UP}")
endif()
graticule_pc_directory(GRATICULE_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
graticule_pc_directory(GRATICULE_PC_INCLUDEDIR
  ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/graticule.pc.in ${PROJECT_BINARY_DIR}/graticule.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/graticule.pc DESTINATION ${GRATICULE_PC_INSTALL_DIR})
