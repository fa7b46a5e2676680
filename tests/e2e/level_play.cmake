# Level play end to end: the real game, headless, driven by scenarios expanded into runner scripts with
# the real level file (level-play/expand_scenario.py). Each test plays on a fresh data folder in the
# build tree with a fixed seed.
set(E2E_DIR "${CMAKE_CURRENT_LIST_DIR}/level-play")
set(E2E_LEVELS "${CMAKE_SOURCE_DIR}/assets/json/level_en.json")

tilecrest_require_files(level-play/run_scenario.sh level-play/expand_scenario.py)

# level_play_e2e(NAME SCENARIO SIZE [game flags...])
function(level_play_e2e name scenario size)
    tilecrest_require_files("${E2E_DIR}/scenarios/${scenario}.txt")
    add_test(NAME e2e_play_${name}
             COMMAND sh "${E2E_DIR}/run_scenario.sh" $<TARGET_FILE:tilecrest> "${E2E_DIR}/scenarios/${scenario}.txt"
                     "${E2E_LEVELS}" "${CMAKE_CURRENT_BINARY_DIR}/e2e/level-play/${name}" 7 ${size} ${ARGN})
    set_tests_properties(e2e_play_${name} PROPERTIES LABELS e2e)
endfunction()

# Scenarios named fake_* play against the desktop's stand-in for a working platform (logins and
# shares succeed); the others against the default one, which answers every request as failed.
set(E2E_SCENARIOS
    all_levels direction_hint fake_share gate hint_menu keyboard panel_hint_bands panel_rate_us
    panel_share_and_rate resume saved_progress_mismatch tutorial verdicts)
foreach(scenario IN LISTS E2E_SCENARIOS)
    if(scenario MATCHES "^fake_")
        level_play_e2e(${scenario} ${scenario} 640x960 --fake-platform)
    else()
        level_play_e2e(${scenario} ${scenario} 640x960)
    endif()
endforeach()
# The daily board plays on a day given to the runner.
level_play_e2e(daily daily 640x960 --date 2027-03-14)
# Screens to look at, in every art class (it follows the frame height): SD, HD, a taller HD frame
# and HDR.
foreach(size 320x480 640x960 576x1024 1080x1920)
    level_play_e2e(screenshots_${size} screenshots ${size})
endforeach()
