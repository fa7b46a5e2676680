# The real game when something outside goes wrong: full disk, unreadable or odd store, a second copy,
# signals, bad script files, broken content (which the content validator must refuse too).
tilecrest_require_files(failures_e2e.py)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(failure_cases
    full_disk unreadable_store store_not_a_file second_copy signals broken_pipe closed_standard_error
    lock_file_link no_home script_files content_levels content_word_lists content_sprite_sheet)
foreach(case IN LISTS failure_cases)
    add_test(NAME e2e_failures.${case}
             COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/failures_e2e.py"
                     --game $<TARGET_FILE:tilecrest> --validator "${CMAKE_SOURCE_DIR}/tools/validate_content.py"
                     --assets "${TILECREST_SOURCE_ASSETS}" --work "${CMAKE_CURRENT_BINARY_DIR}/e2e-failures"
                     ${case})
    set_tests_properties(e2e_failures.${case} PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()
