# Installs the program with its desktop entry, icons and AppStream metadata,
# and describes the Debian package that cpack builds from that install.
include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/app_id.cmake)
set(PAYLOG_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

if(TARGET paylog)
  install(TARGETS paylog RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${PAYLOG_PACKAGING_DIR}/${PAYLOG_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PAYLOG_PACKAGING_DIR}/${PAYLOG_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PAYLOG_PACKAGING_DIR}/${PAYLOG_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are rendered from the SVG once and kept in the tree, so building
# needs no SVG renderer; re-render them with rsvg-convert after editing it.
foreach(size IN LISTS PAYLOG_ICON_SIZES)
  install(FILES ${PAYLOG_PACKAGING_DIR}/icons/paylog-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PAYLOG_APP_ID}.png)
endforeach()

# Debian wants the manual page and the changelog compressed at the highest
# level, without a name or time in the header, so that every build of the
# package is the same byte for byte.
find_program(GZIP gzip REQUIRED)
set(paylog_compressed_dir ${CMAKE_BINARY_DIR}/packaging)
set(paylog_compressed "")
foreach(source_and_name paylog.1:paylog.1.gz changelog:changelog.gz)
  string(REPLACE ":" ";" source_and_name ${source_and_name})
  list(GET source_and_name 0 source)
  list(GET source_and_name 1 name)
  add_custom_command(
    OUTPUT ${paylog_compressed_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${paylog_compressed_dir}
    COMMAND ${GZIP} -n -9 -c ${PAYLOG_PACKAGING_DIR}/${source} > ${paylog_compressed_dir}/${name}
    DEPENDS ${PAYLOG_PACKAGING_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND paylog_compressed ${paylog_compressed_dir}/${name})
endforeach()
add_custom_target(paylog_compressed_docs ALL DEPENDS ${paylog_compressed})

install(FILES ${paylog_compressed_dir}/paylog.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A package whose version has no Debian revision is native: its one
# changelog is changelog.gz.
install(FILES ${PAYLOG_PACKAGING_DIR}/copyright ${paylog_compressed_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paylog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Estimate a month's pay and keep an overtime log")
# Broken into lines as the control file shows them, under 80 columns each;
# cpack puts the summary above.
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop program with a Chinese user interface with which a salaried
worker in mainland China estimates one month's pay: overtime at the
statutory rates, leave and absence deductions, individual income tax and
net pay. It also keeps a password-protected, encrypted log of overtime and
leave, and knows each month's statutory holidays.")
# Placeholder of the project's site, as in the AppStream metadata.
set(CPACK_PACKAGE_HOMEPAGE_URL https://paylog.example.org/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The release build carries debug info; the package does not need it, and
# its program is stripped as Debian's tools strip one.
set(CPACK_PAYLOG_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PAYLOG_PACKAGING_DIR}/strip_program.cmake)
# Placeholder until the project has a real contact address.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "paylog team <paylog@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries come from what the program links; the fonts (the window's, and
# the two a PDF is set in so that its text can be copied and found) and
# Qt's Chinese translations are loaded at run time, so no linker can see
# them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk, fonts-droid-fallback, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
