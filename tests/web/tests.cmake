# The browser build's platform code that needs no browser, compiled and run on the desktop: the touch
# ids of WebInput. The page itself is tested in a browser by the web preset (platform/web/CMakeLists.txt).
set(web_platform "${CMAKE_SOURCE_DIR}/platform/web")
tilecrest_test_program(web_platform_tests web SOURCES web/TouchIdsTest.cpp "${web_platform}/TouchIds.cpp")
target_include_directories(web_platform_tests PRIVATE "${web_platform}")
