# Installing Atrel (cmake --install build --prefix PREFIX) and packaging it (cpack -G DEB).
# The layout follows GNUInstallDirs: atrel in bin/, the three tools in libexec/atrel/ (where
# Atrel looks after its own folder), the help file and the tools' model in share/atrel/,
# the manual page in share/man/man1/. Nothing of the tests or benchmarks is installed.

install(TARGETS atrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS atrel_t atrel_p atrel_learn
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/atrel)
install(FILES ${ATREL_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/atrel)
if(DEFINED ATREL_INFORMAL_MODEL)
  install(FILES ${ATREL_INFORMAL_MODEL} DESTINATION ${CMAKE_INSTALL_DATADIR}/atrel)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/help/atrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package of the installed tree. The run-time needs beyond the shared libraries
# (which dpkg-shlibdeps finds): the Tamil word list and aspell for t.exe --suggest, a Tamil
# font for p.exe's pages, and lp for its printing.
set(CPACK_PACKAGE_NAME atrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Atrel developers")
set(CPACK_PACKAGE_CONTACT "The Atrel developers <atrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "text-mode environment for writing Tamil in romanised form")
set(CPACK_PACKAGE_DESCRIPTION
    "Atrel is a full-screen text-mode environment for people who write Tamil in\n\
romanised form: numbered editor windows, menus, dialogs, the mouse and\n\
WordStar keys, with a transliterator, a viewer/printer and a tutorial run on\n\
the current file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "aspell, aspell-ta, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_STRIP_FILES ON)
include(CPack)
