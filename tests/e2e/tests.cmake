# The desktop runner: its parts as unit tests, the game's desktop glue, and scripted headless runs of a
# demo application and of the game.
tilecrest_test_program(runner_tests runner LIBRARIES desktop_runner tilecrest_sdl_mixer SOURCES
    e2e/CommandLineTest.cpp e2e/LayoutDumpTest.cpp e2e/LinkLauncherTest.cpp e2e/MixerSoundBackendTest.cpp
    e2e/MonkeyScriptTest.cpp e2e/SaveProblemNoticeTest.cpp e2e/ScriptPlayerTest.cpp e2e/ScriptTest.cpp
    e2e/SdlEventTranslatorTest.cpp e2e/SeatlessWaylandTest.cpp e2e/WindowPlacementTest.cpp)
# A compositor of the tests' own, to ask for a seat.
pkg_check_modules(WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
target_link_libraries(runner_tests PRIVATE PkgConfig::WAYLAND_SERVER)
tilecrest_test_program(desktop_glue_tests runner LIBRARIES tilecrest_desktop SOURCES e2e/DesktopBridgeTest.cpp
    e2e/InvariantCheckerTest.cpp)

# A small application of the runner's own, so scripts can drive a known scene.
add_executable(runner_demo e2e/demo/DemoApp.cpp e2e/demo/DemoScene.cpp e2e/demo/main.cpp)
target_link_libraries(runner_demo PRIVATE desktop_runner)
target_include_directories(runner_demo PRIVATE "${CMAKE_CURRENT_LIST_DIR}/demo")
target_compile_definitions(runner_demo PRIVATE TILECREST_SOURCE_ASSETS="${TILECREST_SOURCE_ASSETS}")

set(E2E_OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/e2e")
file(MAKE_DIRECTORY "${E2E_OUTPUT}")
set(E2E_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/scripts")
tilecrest_require_files(expect_failure.sh scripts/demo_walk.txt scripts/demo_fails.txt scripts/tilecrest_start.txt
                        scripts/tilecrest_fast_taps.txt)
set(E2E_DATA "${E2E_OUTPUT}/data")

# Every run starts from empty data folders, so runs are the same each time.
add_test(NAME e2e_fresh_data COMMAND "${CMAKE_COMMAND}" -E rm -rf "${E2E_DATA}")
set_tests_properties(e2e_fresh_data PROPERTIES LABELS e2e FIXTURES_SETUP e2e_data)

add_test(NAME e2e_demo_walk
         COMMAND runner_demo --headless --size 640x960 --seed 7 --data-dir "${E2E_DATA}/walk"
                 --script "${E2E_SCRIPTS}/demo_walk.txt"
         WORKING_DIRECTORY "${E2E_OUTPUT}")
set_tests_properties(e2e_demo_walk PROPERTIES LABELS e2e PASS_REGULAR_EXPRESSION "DEMO_TAPS=1")

add_test(NAME e2e_demo_failing_expectation
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/expect_failure.sh"
                 "demo_fails.txt: line 4: expected DEMO_TAPS=5, found DEMO_TAPS=0"
                 $<TARGET_FILE:runner_demo> --headless --data-dir "${E2E_DATA}/fail"
                 --script "${E2E_SCRIPTS}/demo_fails.txt")
set_tests_properties(e2e_demo_failing_expectation PROPERTIES LABELS e2e)

add_test(NAME e2e_demo_bad_flag
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/expect_failure.sh" "--size needs WIDTHxHEIGHT"
                 $<TARGET_FILE:runner_demo> --headless --size big)
set_tests_properties(e2e_demo_bad_flag PROPERTIES LABELS e2e)

add_test(NAME e2e_demo_missing_assets
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/expect_failure.sh" "cannot find the game's content folder"
                 $<TARGET_FILE:runner_demo> --headless --assets "${E2E_OUTPUT}/no-such-folder" --monkey 1)
set_tests_properties(e2e_demo_missing_assets PROPERTIES LABELS e2e)

# A data folder that cannot be made (its parent is a file) stops the start with a clear message.
file(WRITE "${E2E_OUTPUT}/plain-file" "not a folder")
add_test(NAME e2e_demo_unusable_data_folder
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/expect_failure.sh" "cannot save games in"
                 $<TARGET_FILE:runner_demo> --headless --data-dir "${E2E_OUTPUT}/plain-file/data" --monkey 1)
set_tests_properties(e2e_demo_unusable_data_folder PROPERTIES LABELS e2e)

add_test(NAME e2e_demo_monkey
         COMMAND runner_demo --headless --size 768x1024 --seed 11 --data-dir "${E2E_DATA}/monkey"
                 --monkey 150
         WORKING_DIRECTORY "${E2E_OUTPUT}")
set_tests_properties(e2e_demo_monkey PROPERTIES LABELS e2e)

# The game itself starts headless, shows the splash and writes its first-run values.
add_test(NAME e2e_tilecrest_start
         COMMAND tilecrest --headless --size 640x960 --seed 1 --data-dir "${E2E_DATA}/start"
                 --script "${E2E_SCRIPTS}/tilecrest_start.txt"
         WORKING_DIRECTORY "${E2E_OUTPUT}")
set_tests_properties(e2e_tilecrest_start PROPERTIES LABELS e2e PASS_REGULAR_EXPRESSION "INSTALLED=")

# Two taps in one frame on the store icon: the checker fails the run if the second presses anything on
# the store before it is drawn.
add_test(NAME e2e_tilecrest_fast_taps
         COMMAND tilecrest --headless --size 640x960 --seed 1 --fake-platform --check-invariants
                 --data-dir "${E2E_DATA}/fast-taps" --script "${E2E_SCRIPTS}/tilecrest_fast_taps.txt"
         WORKING_DIRECTORY "${E2E_OUTPUT}")
set_tests_properties(e2e_tilecrest_fast_taps PROPERTIES LABELS e2e)

# Random play through whatever scenes the game has: no crash, no failed step, no GL error.
add_test(NAME e2e_tilecrest_monkey
         COMMAND tilecrest --headless --size 640x960 --seed 5 --fake-platform
                 --data-dir "${E2E_DATA}/monkey-game" --monkey 120
         WORKING_DIRECTORY "${E2E_OUTPUT}")
set_tests_properties(e2e_tilecrest_monkey PROPERTIES LABELS e2e)

# A level file with one bad path stops the start with a line naming the file, the level and the
# problem. The content folder is the real one but for its level file, whose level 12 loses a point.
set(BROKEN_ASSETS "${E2E_OUTPUT}/broken-assets")
file(MAKE_DIRECTORY "${BROKEN_ASSETS}/json")
foreach(folder config dic fonts res sound)
    file(CREATE_LINK "${TILECREST_SOURCE_ASSETS}/${folder}" "${BROKEN_ASSETS}/${folder}" SYMBOLIC)
endforeach()
file(READ "${TILECREST_SOURCE_ASSETS}/json/level_en.json" LEVELS)
string(JSON LEVELS REMOVE "${LEVELS}" 11 coords 0 0)
file(WRITE "${BROKEN_ASSETS}/json/level_en.json" "${LEVELS}")
add_test(NAME e2e_tilecrest_broken_level_file
         COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/expect_failure.sh" "level_en.json: level 12"
                 $<TARGET_FILE:tilecrest> --headless --assets "${BROKEN_ASSETS}"
                 --data-dir "${E2E_DATA}/broken-level" --monkey 1)
set_tests_properties(e2e_tilecrest_broken_level_file PROPERTIES LABELS e2e)

# Level play, end to end: scenarios made from the real level file.
include(${CMAKE_CURRENT_LIST_DIR}/level_play.cmake)

get_property(E2E_TESTS DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS E2E_TESTS)
    if(test MATCHES "^e2e_" AND NOT test STREQUAL "e2e_fresh_data")
        set_property(TEST ${test} PROPERTY FIXTURES_REQUIRED e2e_data)
    endif()
endforeach()

# The home screen at 640 x 960, seed 1, held against its committed picture with the browser test's
# block tolerance (a colour with red and blue swapped fails it). golden_frame.py --update writes a new
# picture after a change of look.
tilecrest_require_files(golden_frame.py golden/home_640x960.png)
add_test(NAME e2e_home_golden_frame
         COMMAND /usr/bin/python3 "${CMAKE_CURRENT_LIST_DIR}/golden_frame.py" --game $<TARGET_FILE:tilecrest>
                 --work "${E2E_OUTPUT}/home-golden")
set_tests_properties(e2e_home_golden_frame PROPERTIES LABELS e2e TIMEOUT 120)
