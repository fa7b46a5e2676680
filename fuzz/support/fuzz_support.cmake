# What every fuzz target links: the game, the engine and the shared set-up in fuzz/support. Used by the
# libFuzzer build (fuzz/) and by the corpus replays of the ordinary test suite (tests/fuzz-replay/).
if(NOT TARGET fuzz_support)
    file(GLOB FUZZ_SUPPORT_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.cpp")
    add_library(fuzz_support STATIC ${FUZZ_SUPPORT_SOURCES})
    target_include_directories(fuzz_support PUBLIC "${CMAKE_CURRENT_LIST_DIR}/..")
    target_link_libraries(fuzz_support PUBLIC game engine)
endif()
