# The Android app's native glue (android/app/src/main/cpp), compiled on the desktop against the JDK's
# JNI headers and the GLES 2 headers so a compile error shows up here, and run against a real Java VM:
# the app's SoundPlayer and SafeArea (over test stand-ins of the platform classes they use) and a TilecrestRenderer
# made from the app's own native declarations.
set(android_cpp "${CMAKE_SOURCE_DIR}/android/app/src/main/cpp")
set(android_java "${CMAKE_SOURCE_DIR}/android/app/src/main/java/com/quillmark/tilecrest")
include("${android_cpp}/AndroidSources.cmake")
list(TRANSFORM ANDROID_NATIVE_SOURCES PREPEND "${android_cpp}/")
add_library(android_glue OBJECT ${ANDROID_NATIVE_SOURCES})
target_include_directories(android_glue PUBLIC "${android_cpp}")
target_compile_definitions(android_glue PRIVATE TILECREST_BILLING_PUBLIC_KEY="${TILECREST_BILLING_PUBLIC_KEY}")
target_link_libraries(android_glue PUBLIC game engine tilecrest_sdl tilecrest_gles)

# TilecrestRenderer's native methods, read from the app's source.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${android_java}/TilecrestRenderer.java")
file(STRINGS "${android_java}/TilecrestRenderer.java" renderer_natives REGEX "^[ \t]*static native ")
list(JOIN renderer_natives "\n" TILECREST_RENDERER_NATIVE_METHODS)
set(android_generated "${CMAKE_CURRENT_BINARY_DIR}/android/java")
configure_file("${CMAKE_CURRENT_LIST_DIR}/TilecrestRenderer.java.in"
               "${android_generated}/com/quillmark/tilecrest/TilecrestRenderer.java" @ONLY)

# Stand-ins of the Android platform classes the app's Java code uses.
set(android_stub_sources
    "${CMAKE_CURRENT_LIST_DIR}/java/android/media/AudioAttributes.java"
    "${CMAKE_CURRENT_LIST_DIR}/java/android/media/SoundPool.java"
    "${CMAKE_CURRENT_LIST_DIR}/java/android/util/Log.java"
    "${CMAKE_CURRENT_LIST_DIR}/java/android/view/DisplayCutout.java"
    "${CMAKE_CURRENT_LIST_DIR}/java/android/view/WindowInsets.java")
tilecrest_require_files(${android_stub_sources} "${android_java}/SoundPlayer.java" "${android_java}/SafeArea.java")
set(android_java_sources
    "${android_java}/SoundPlayer.java"
    "${android_java}/SafeArea.java"
    "${android_generated}/com/quillmark/tilecrest/TilecrestRenderer.java"
    ${android_stub_sources})
set(android_classes "${CMAKE_CURRENT_BINARY_DIR}/android/classes")
add_custom_command(
    OUTPUT "${android_classes}/com/quillmark/tilecrest/SoundPlayer.class"
    COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${android_classes}" ${android_java_sources}
    DEPENDS ${android_java_sources}
    COMMENT "Compiling the app's SoundPlayer and the Android stand-ins for the Android glue tests")
add_custom_target(android_java_classes DEPENDS "${android_classes}/com/quillmark/tilecrest/SoundPlayer.class")

add_executable(android_tests android/AndroidJava.cpp android/AndroidRunnerTest.cpp
    android/AndroidSoundBackendTest.cpp android/SafeAreaTest.cpp bridge/TestJavaVm.cpp render/OffscreenGl.cpp)
add_dependencies(android_tests android_java_classes)
target_compile_definitions(android_tests PRIVATE TILECREST_TEST_CLASS_PATH="${android_classes}")
target_link_libraries(android_tests PRIVATE android_glue test_support JNI::JVM GTest::gmock GTest::gtest_main)
# The VM finds the native methods in the program itself, so they must be in its symbol table.
set_target_properties(android_tests PROPERTIES ENABLE_EXPORTS ON)
gtest_discover_tests(android_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS android
    FAIL_REGULAR_EXPRESSION "(WARNING|FATAL ERROR) in native method"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
