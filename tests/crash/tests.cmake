# The whole game killed with SIGKILL at random moments while it plays, and restarted on the same data
# folder each time: every restart must start, resume exactly what was saved, and have lost at most the
# change that was under way (crash_resume.py says how it checks).
tilecrest_require_files(crash_resume.py)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME crash_resume
         COMMAND Python3::Interpreter "${CMAKE_CURRENT_LIST_DIR}/crash_resume.py"
                 --game $<TARGET_FILE:tilecrest> --levels "${CMAKE_SOURCE_DIR}/assets/json/level_en.json"
                 --work "${CMAKE_CURRENT_BINARY_DIR}/crash-resume" --kills 120 --lanes 2 --seed 1)
# One long test: started early, so that it does not trail the rest of the suite.
set_tests_properties(crash_resume PROPERTIES LABELS crash TIMEOUT 900 COST 1000)
