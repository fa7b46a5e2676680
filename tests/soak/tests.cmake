# The invariant checker of checked runs (--check-invariants) stops a run on a broken saved game. The
# soaks themselves are tools/run-soak.sh (a short one in CI).

set(SOAK_DATA "${CMAKE_CURRENT_BINARY_DIR}/soak-data")
set(SOAK_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/scripts")

add_test(NAME soak_fresh_data COMMAND "${CMAKE_COMMAND}" -E rm -rf "${SOAK_DATA}")
set_tests_properties(soak_fresh_data PROPERTIES LABELS soak FIXTURES_SETUP soak_data)

foreach(case IN ITEMS
        "negative_hints|the hint count is -3"
        "unfitting_progress|level progress \"000,000\" does not fit level 1"
        "custom_progress_without_board|custom progress \"0000,0000\" is saved without a custom board")
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 script)
    list(GET fields 1 expected)
    tilecrest_require_files(scripts/${script}.txt)
    add_test(NAME soak_checker_${script}
             COMMAND sh "${CMAKE_CURRENT_LIST_DIR}/../e2e/expect_failure.sh" "invariant broken: ${expected}"
                     $<TARGET_FILE:tilecrest> --headless --size 64x96 --seed 1 --check-invariants
                     --data-dir "${SOAK_DATA}/${script}" --script "${SOAK_SCRIPTS}/${script}.txt")
    set_tests_properties(soak_checker_${script} PROPERTIES LABELS soak FIXTURES_REQUIRED soak_data)
endforeach()
