# SPDX-FileCopyrightText: The Posyvale developers
# SPDX-License-Identifier: MIT
# What `cmake --install` puts where (GNUInstallDirs), and the Debian package (CPack).
#   bin/posyvale
#   share/posyvale/                      the whole generated data folder (art, pictures, sounds,
#                                        and whatever else the build generates into it)
#   share/applications/ID.desktop, share/metainfo/ID.metainfo.xml
#   share/icons/hicolor/<N>x<N>/apps/ID.png (48, 64, 128, 256), .../scalable/apps/ID.svg
#   share/man/man6/posyvale.6.gz
#   share/doc/posyvale/copyright, changelog.gz
set(POSY_APP_ID com.posyvale.Posyvale)
set(POSY_RELEASE_DATE 2026-12-31)
set(POSY_RELEASE_DATE_RFC2822 "Thu, 31 Dec 2026 00:00:00 +0000")
set(POSY_SCREENSHOT_BASE "${PROJECT_HOMEPAGE_URL}docs/")
set(POSY_ICON_SIZES 48 64 128 256)
set(POSY_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(POSY_MAN_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/posyvale)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${POSY_APP_ID}.metainfo.xml.in ${POSY_PACKAGING_OUT}/${POSY_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/posyvale.6.in ${POSY_PACKAGING_OUT}/posyvale.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${POSY_PACKAGING_OUT}/changelog @ONLY)

# The icons: the PNG sizes drawn by the game's renderer from the art's "AppIcon", the SVG
# written from the same primitives by the art pipeline.
add_executable(posy_icon_export ${CMAKE_SOURCE_DIR}/src/tools/IconExport.cpp)
target_compile_options(posy_icon_export PRIVATE ${POSY_WARNINGS})
target_link_libraries(posy_icon_export PRIVATE posy_host)
set(POSY_ICON_DIR ${POSY_PACKAGING_OUT}/icons)
set(POSY_ICON_FILES)
foreach(size ${POSY_ICON_SIZES})
  list(APPEND POSY_ICON_FILES ${POSY_ICON_DIR}/${size}x${size}/apps/${POSY_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${POSY_ICON_FILES}
  COMMAND posy_icon_export ${POSY_ART_DIR} ${POSY_ICON_DIR} ${POSY_APP_ID} ${POSY_ICON_SIZES}
  DEPENDS posy_icon_export ${POSY_ART_DIR}/.stamp
  COMMENT "Drawing the app icons")
add_custom_command(OUTPUT ${POSY_ICON_DIR}/scalable/apps/${POSY_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POSY_ICON_DIR}/scalable/apps
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/art/icon_svg.py ${POSY_ICON_DIR}/scalable/apps/${POSY_APP_ID}.svg
  DEPENDS ${CMAKE_SOURCE_DIR}/art/icon_svg.py ${CMAKE_SOURCE_DIR}/art/lib/icon.py ${CMAKE_SOURCE_DIR}/art/lib/svg.py
          ${CMAKE_SOURCE_DIR}/art/lib/widgets.py ${CMAKE_SOURCE_DIR}/art/lib/prims.py
  COMMENT "Writing the scalable app icon")
# Manual pages and the changelog go compressed, as Debian ships them (-n: no time stamp).
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${POSY_PACKAGING_OUT}/posyvale.6.gz ${POSY_PACKAGING_OUT}/changelog.gz
  COMMAND ${GZIP} -9nkf ${POSY_PACKAGING_OUT}/posyvale.6 ${POSY_PACKAGING_OUT}/changelog
  DEPENDS ${POSY_PACKAGING_OUT}/posyvale.6 ${POSY_PACKAGING_OUT}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(posy_desktop_files ALL
  DEPENDS ${POSY_ICON_FILES} ${POSY_ICON_DIR}/scalable/apps/${POSY_APP_ID}.svg
          ${POSY_PACKAGING_OUT}/posyvale.6.gz ${POSY_PACKAGING_OUT}/changelog.gz)

install(TARGETS posyvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${POSY_ART_DIR}/ DESTINATION ${POSY_INSTALL_DATA_DIR} PATTERN ".*" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${POSY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${POSY_PACKAGING_OUT}/${POSY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${POSY_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${POSY_PACKAGING_OUT}/posyvale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${POSY_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/posyvale)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME posyvale)
set(CPACK_PACKAGE_VENDOR "The Posyvale developers")
set(CPACK_PACKAGE_CONTACT "The Posyvale developers <developers@posyvale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "short mini-games for young children")
set(CPACK_PACKAGE_DESCRIPTION "A collection of short mini-games for children from three to six, played by
pointer or touch alone: care games (a kitten's bath, a pony, a puppy), a bubble
shooter, a laundry, a flower shop, a farm, a hidden-object garden, and dress-up
and decorating screens whose choices reappear in the other games.
.
As installed it shows no adverts and makes no network requests.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Education rather than games: Debian puts a games section's programs in /usr/games, and
# the program installs to bin/ as GNUInstallDirs has it.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links, as dpkg-shlibdeps finds them, and the font it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Only the installed program and its data: no build or test tools.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Posyvale;ALL;/")
include(CPack)
