# Every fuzz target also runs, in the ordinary build, once over each input of its corpus: the seeds and
# any input a fuzzer once crashed on (saved there as crash-<hash>). tools/run-fuzzers.sh does the fuzzing.
set(FUZZ_DIR "${PROJECT_SOURCE_DIR}/fuzz")
include(${FUZZ_DIR}/support/fuzz_support.cmake)

foreach(target IN LISTS FUZZ_TARGETS)
    set(program ${target}_replay)
    add_executable(${program} "${FUZZ_DIR}/${target}.cpp" "${CMAKE_CURRENT_LIST_DIR}/FuzzReplayMain.cpp")
    target_link_libraries(${program} PRIVATE fuzz_support)
    if(target STREQUAL "script_fuzzer")
        target_link_libraries(${program} PRIVATE desktop_runner)
    endif()
    add_test(NAME fuzz_replay.${target} COMMAND ${program} "${FUZZ_DIR}/corpus/${target}")
    set_tests_properties(fuzz_replay.${target} PROPERTIES LABELS fuzz)
endforeach()
