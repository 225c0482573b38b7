# The Debian package, made by CPack from the installed files:
#   cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DQM_SANITIZE=OFF -DQM_BUILD_TESTS=OFF
#   cmake --build build-deb -j2 && (cd build-deb && cpack -G DEB)
# gives build-deb/quillmere_VERSION_ARCH.deb. Its dependencies are those of
# the binary (dpkg-shlibdeps, from dpkg-dev) and what the program loads or
# shows at run time without linking it: the Japanese fonts, Qt's Japanese
# translation and Qt's SVG icon engine.

set(QM_PACKAGE_MAINTAINER "Farrowgate <quillmere@farrowgate.example>"
  CACHE STRING "The package's maintainer, a name and an address")

# Debian's policy asks every package for its copyright file, machine-readable,
# and its change log and manual pages compressed with gzip at the highest
# level, without a time stamp, so that the same sources give the same package.
find_program(QM_GZIP gzip REQUIRED)
foreach(name copyright changelog quillmere.1)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${name}.in ${CMAKE_BINARY_DIR}/packaging/${name} @ONLY)
endforeach()
foreach(name changelog quillmere.1)
  execute_process(COMMAND ${QM_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/${name}
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmere)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quillmere.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR Farrowgate)
set(CPACK_PACKAGE_CONTACT "${QM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for UTF-8 text files in the Japanese code page")
set(CPACK_PACKAGE_DESCRIPTION [=[
Quillmere is a small single-window editor for Japanese users who edit UTF-8
source files (DTD, JavaScript, XUL) and plain text. It reads every file as
UTF-8, lets you edit it in code page 932 (Shift_JIS as Windows defines it),
and writes it back as UTF-8 with CR LF after every line.

It offers find, find next, replace and replace all, the clipboard commands,
a font choice with colour, and a recent-files menu that reopens each file
where you left it. Its captions and messages are Japanese.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-mincho, fonts-ipafont-gothic, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6")
include(CPack)
