# Custom boards, the store, the settings panel and the resume panel, played by the headless runner.
tilecrest_require_files(custom_store_e2e.py)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(custom_store_cases
    locked unlocked_default_board hard_5x5_rewards easy_5x5_rewards resume_restores_board
    end_with_five_hints end_disabled_with_four_hints store_buy_500 store_failed_purchase
    store_invite_once store_no_platform_never_stuck settings_sound_off platform_notices
    platform_notice_no_browser)
foreach(case IN LISTS custom_store_cases)
    add_test(NAME e2e_custom.${case}
             COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/custom_store_e2e.py"
                     --game $<TARGET_FILE:tilecrest> --work "${CMAKE_CURRENT_BINARY_DIR}/e2e-custom" ${case})
    set_tests_properties(e2e_custom.${case} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()
