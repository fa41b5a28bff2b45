# cmake --install: the programs, a desktop entry with its icon, the README; and
# a .deb of it with CPack (scripts/package-deb.sh).
include(GNUInstallDirs)
install(TARGETS hookwright-gen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET hookwright-log)
  install(TARGETS hookwright-log RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fluent-hookwright)
install(FILES examples/room.json DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fluent-hookwright/examples)
# The window, its desktop entry and icon are installed from src/app when it is built.

set(CPACK_PACKAGE_NAME fluent-hookwright)
set(CPACK_PACKAGE_VENDOR "Fluent Hookwright")
set(CPACK_PACKAGE_CONTACT "Fluent Hookwright developers <hookwright@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Writes ANSYS Fluent UDF source files from a settings form")
set(CPACK_PACKAGE_INSTALL_DIRECTORY fluent-hookwright)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The dependencies are the Debian packages whose libraries the programs load.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
