# The desktop runner: its parts as unit tests, and scripted headless runs of a demo application.
if(NOT TARGET desktop_runner)
    return()
endif()

file(GLOB RUNNER_TEST_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*Test.cpp")
add_executable(runner_tests ${RUNNER_TEST_SOURCES})
target_link_libraries(runner_tests PRIVATE desktop_runner test_support GTest::gtest_main)
gtest_discover_tests(runner_tests PROPERTIES LABELS runner DISCOVERY_TIMEOUT 60)
