# The game as a Linux desktop installs and shows it: an install into a new prefix played from there,
# the menu entry and the AppStream metadata checked by their validators, and the window under a real
# X server and window manager.
tilecrest_require_files(install_test.sh window_test.sh reach_home.txt lsan.supp)

add_test(NAME desktop_install_and_play
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/install_test.sh" "${PROJECT_BINARY_DIR}"
                 "${CMAKE_CURRENT_BINARY_DIR}/desktop-install" "${CMAKE_CURRENT_LIST_DIR}/reach_home.txt")
set_tests_properties(desktop_install_and_play PROPERTIES LABELS desktop TIMEOUT 300)

add_test(NAME desktop_entry_valid
         COMMAND desktop-file-validate "${TILECREST_LINUX_FILES}/${TILECREST_APP_ID}.desktop")
add_test(NAME desktop_metainfo_valid
         COMMAND appstreamcli validate --no-net --strict --explain "${PROJECT_BINARY_DIR}/${TILECREST_APP_ID}.metainfo.xml")
# desktop-file-validate reports warnings without failing; a warning fails here.
set_tests_properties(desktop_entry_valid PROPERTIES LABELS desktop FAIL_REGULAR_EXPRESSION "(warning|error):")
set_tests_properties(desktop_metainfo_valid PROPERTIES LABELS desktop)

add_test(NAME desktop_window_under_xvfb
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/window_test.sh" $<TARGET_FILE:tilecrest>
                 "${CMAKE_CURRENT_BINARY_DIR}/desktop-window")
# A real window brings in D-Bus (SDL asks it about the screen saver and input methods), which keeps a
# buffer to the end of the process; in sanitized builds the leak checker is told so.
set_tests_properties(desktop_window_under_xvfb PROPERTIES LABELS desktop TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
