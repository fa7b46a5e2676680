# The fuzz targets, and what every one links: the game, the engine and the shared set-up in
# fuzz/support. Used by the libFuzzer build (fuzz/) and by the corpus replays of the ordinary test suite
# (tests/fuzz-replay/). Each target is fuzz/<name>.cpp with its seed corpus in fuzz/corpus/<name>/.
set(FUZZ_TARGETS
    board_string_fuzzer level_file_fuzzer progress_string_fuzzer script_fuzzer settings_file_fuzzer
    split_join_fuzzer sprite_sheet_fuzzer store_file_fuzzer word_list_fuzzer)
foreach(target IN LISTS FUZZ_TARGETS)
    tilecrest_require_files("${CMAKE_CURRENT_LIST_DIR}/../${target}.cpp" "${CMAKE_CURRENT_LIST_DIR}/../corpus/${target}")
endforeach()

if(NOT TARGET fuzz_support)
    add_library(fuzz_support STATIC "${CMAKE_CURRENT_LIST_DIR}/FuzzEnvironment.cpp")
    target_include_directories(fuzz_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
    target_link_libraries(fuzz_support PUBLIC game engine)
    # The shipped content, for the targets that check against it.
    target_compile_definitions(fuzz_support PRIVATE TILECREST_SOURCE_ASSETS="${TILECREST_SOURCE_ASSETS}")
endif()
