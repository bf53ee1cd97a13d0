# What a player downloads, made by `cpack` in a build folder:
#   preset mingw:  Vardel-<version>-windows-x64.zip, a portable folder: vardel.exe and
#                  vardel-report.exe (stripped), the player's guide and the licence.
#   preset native: vardel_<version>_amd64.deb (see the part below).
# The zip is reproducible: its entries in a fixed order, each dated SOURCE_DATE_EPOCH (the
# last commit's time unless set), by packaging/zip-package.cmake.
# `cpack` builds nothing itself: build the packaged targets first (README.md).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_NAME Vardel)
set(CPACK_PACKAGE_VENDOR "the Vardel makers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screen-reading assistant for a browser tower-defence game")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE VARDEL_SOURCE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(VARDEL_SOURCE_DATE 0)
  endif()
else()
  set(VARDEL_SOURCE_DATE $ENV{SOURCE_DATE_EPOCH})
endif()
set(CPACK_VARDEL_SOURCE_DATE ${VARDEL_SOURCE_DATE})

if(WIN32)
  install(TARGETS vardel vardel-report RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  set(CPACK_GENERATOR External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/zip-package.cmake)
  set(CPACK_PACKAGE_FILE_NAME Vardel-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
endif()

# The Debian package of the Linux program, installed under /usr: /usr/bin/vardel, the
# reference bitmaps in /usr/share/vardel (found from the program's folder as
# ../share/vardel), a desktop entry and its icon, the manual page, the copyright file
# and the changelog. Its dependencies are dpkg-shlibdeps's.
if(NOT WIN32 AND TARGET vardel)
  set(doc ${PROJECT_BINARY_DIR}/packaging)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/vardel.1 ${doc}/vardel.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/changelog ${doc}/changelog @ONLY)
  # Compressed without the file's name and time (-n), as Debian wants.
  foreach(file vardel.1 changelog)
    add_custom_command(OUTPUT ${doc}/${file}.gz COMMAND gzip -9nkf ${doc}/${file} DEPENDS ${doc}/${file})
  endforeach()
  add_custom_target(vardel_package_docs ALL DEPENDS ${doc}/vardel.1.gz ${doc}/changelog.gz)

  install(TARGETS vardel RUNTIME DESTINATION bin)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/bitmaps/ DESTINATION share/vardel FILES_MATCHING PATTERN "*.bmp")
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/vardel.desktop DESTINATION share/applications)
  foreach(size 16 32)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/icons/vardel-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vardel.png)
  endforeach()
  install(FILES ${doc}/vardel.1.gz DESTINATION share/man/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright ${doc}/changelog.gz DESTINATION share/doc/vardel)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME vardel)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Vardel makers <support@vardel.example.org>")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vardel.example.org/")
  set(CPACK_PACKAGE_DESCRIPTION "Vardel watches a browser tower-defence game through the pixels on an X11
screen only, shows the next useful click on its own window, and on request
plays by itself with synthetic mouse clicks. It never talks to the game or to
any server.")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  include(CPack)
endif()
