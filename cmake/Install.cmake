# The desktop game installed like any other: `cmake --install` into a prefix lays out bin/, the content
# in share/tilecrest/ (where the runner looks, beside its own binary), the menu entry, the icon theme's
# pictures and the AppStream metadata; CPack makes a .deb of the same tree.
include(GNUInstallDirs)

set(TILECREST_APP_ID "com.quillmark.tilecrest")
set(TILECREST_ICON_SIZES 16 24 32 48 64 128 256 512)
set(TILECREST_LINUX_FILES "${PROJECT_SOURCE_DIR}/platform/desktop/linux")
tilecrest_require_files("${TILECREST_LINUX_FILES}/${TILECREST_APP_ID}.desktop"
                        "${TILECREST_LINUX_FILES}/${TILECREST_APP_ID}.metainfo.xml.in")

# The publisher's pages, named in the metadata that software centres show.
set(TILECREST_HOMEPAGE_URL "https://quillmark.com/tilecrest/" CACHE STRING "Home page of the game")
set(TILECREST_SCREENSHOT_URL "https://quillmark.com/tilecrest/screenshots/home.png"
    CACHE STRING "Address of the screenshot software centres show (platform/desktop/linux/screenshots/)")

install(TARGETS tilecrest RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TILECREST_SOURCE_ASSETS}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tilecrest")
install(FILES "${TILECREST_LINUX_FILES}/${TILECREST_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size IN LISTS TILECREST_ICON_SIZES)
    tilecrest_require_files("${TILECREST_SOURCE_ASSETS}/icons/tilecrest-${size}.png")
    install(FILES "${TILECREST_SOURCE_ASSETS}/icons/tilecrest-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${TILECREST_APP_ID}.png")
endforeach()
configure_file("${TILECREST_LINUX_FILES}/${TILECREST_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/${TILECREST_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/${TILECREST_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The .deb: `cpack --preset package` after building that preset. Its library dependencies are read
# from the binary by dpkg-shlibdeps; EGL and the Mesa drivers it draws with are loaded at run time (by
# SDL and by EGL), so they are named.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilecrest)
set(CPACK_PACKAGE_VENDOR "Quillmark")
# The maintainer's address is the support address the game itself gives players.
file(READ "${TILECREST_SOURCE_ASSETS}/config/settings.json" publisher_settings)
string(JSON support_email GET "${publisher_settings}" supportEmail)
set(CPACK_PACKAGE_CONTACT "Quillmark <${support_email}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-finding puzzle game with letter tiles")
set(CPACK_PACKAGE_DESCRIPTION
    "Find the hidden words of a square board of letter tiles by swiping across them: 170 hand-made levels, random custom boards and hints.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is loaded when sound opens, not linked: the package names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
