tilecrest_require_files(game_visit.py layout_check.py contrast_check.py resize_check.py check_dump_test.py visit_all.txt)

# The layout check: every scene and panel of the real game at phone and tablet shapes from 3:4 to 9:21
# and the smallest supported frame, checked from the game's own layout dumps (layout_check.py says what
# it checks), with the player's Large text off and on.
if(TARGET tilecrest)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # The check itself, on small dumps of each fault it must find and of layouts it must pass.
    add_test(NAME layout_check.own_cases COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/check_dump_test.py")
    set_tests_properties(layout_check.own_cases PROPERTIES LABELS layout)
    foreach(size 768x1024 640x960 1080x1920 1080x2340 1080x2520 320x480)
        add_test(NAME layout_check.${size}
                 COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/layout_check.py"
                         --game $<TARGET_FILE:tilecrest> --levels "${CMAKE_SOURCE_DIR}/assets/json/level_en.json"
                         --work "${CMAKE_CURRENT_BINARY_DIR}/layout-check" ${size})
        set_tests_properties(layout_check.${size} PROPERTIES LABELS layout TIMEOUT 300)
        add_test(NAME layout_check.large_text.${size}
                 COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/layout_check.py"
                         --game $<TARGET_FILE:tilecrest> --levels "${CMAKE_SOURCE_DIR}/assets/json/level_en.json"
                         --work "${CMAKE_CURRENT_BINARY_DIR}/layout-check" --large-text ${size})
        set_tests_properties(layout_check.large_text.${size} PROPERTIES LABELS layout TIMEOUT 300)
        # Every text seen stands out from what it is drawn on, measured on screenshots of the same
        # visit; Debian's Python, which has the image reader (python3-pil).
        add_test(NAME contrast_check.${size}
                 COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/contrast_check.py"
                         --game $<TARGET_FILE:tilecrest> --levels "${CMAKE_SOURCE_DIR}/assets/json/level_en.json"
                         --work "${CMAKE_CURRENT_BINARY_DIR}/contrast-check" ${size})
        set_tests_properties(contrast_check.${size} PROPERTIES LABELS layout TIMEOUT 300)
    endforeach()
endif()

# A running game's window resized, maximised and shrunk below its minimum, headless: the layout dump,
# the screenshot size and a click on a button afterwards.
if(TARGET tilecrest)
    add_test(NAME layout_window_resize
             COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/resize_check.py" --game $<TARGET_FILE:tilecrest>
                     --levels "${CMAKE_SOURCE_DIR}/assets/json/level_en.json" --work "${CMAKE_CURRENT_BINARY_DIR}/layout-resize")
    set_tests_properties(layout_window_resize PROPERTIES LABELS layout TIMEOUT 300)
endif()
