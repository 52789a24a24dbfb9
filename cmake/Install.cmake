# What `cmake --install` puts where, and the Debian package made from it.
# Everything the program reads at start-up goes under share/ribpaint/; the
# program finds it there from bin/ (see platform/datadir.cpp), so an installed
# tree works wherever it is unpacked.

install(TARGETS ribpaint ribtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${RIBPAINT_RUN_DIR}/newicons DESTINATION ${RIBPAINT_INSTALL_DATADIR})
install(FILES ${RIBPAINT_RUN_DIR}/pellimor.rib DESTINATION ${RIBPAINT_INSTALL_DATADIR})
install(FILES data/ribpaint.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RIBPAINT_APP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
install(FILES data/ribpaint-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ribpaint.xml)
install(FILES data/ribpaint.1 data/ribtool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ribpaint)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ribpaint developers <ribpaint@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "16-colour paint and drafting program")
set(CPACK_PACKAGE_DESCRIPTION "A mouse-driven paint and drafting program for a 640 x 480 \
screen of 16 colours, with editable shape and text objects, and ribtool to convert its \
pictures to PNG and back.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The dependencies are read from the shared libraries the binaries link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
