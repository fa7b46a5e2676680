# The Android bridge against a real Java VM: Java doubles of the app's NativeBridge and IapAndroid
# classes, compiled here, record the calls they get; the tests call the native answers through the VM.
set(bridge_java_sources
    "${CMAKE_CURRENT_LIST_DIR}/java/com/quillmark/tilecrest/NativeBridge.java"
    "${CMAKE_CURRENT_LIST_DIR}/java/com/quillmark/tilecrest/IapAndroid.java")
set(bridge_classes "${CMAKE_CURRENT_BINARY_DIR}/bridge/classes")
add_custom_command(
    OUTPUT "${bridge_classes}/com/quillmark/tilecrest/NativeBridge.class"
           "${bridge_classes}/com/quillmark/tilecrest/IapAndroid.class"
    COMMAND "${Java_JAVAC_EXECUTABLE}" -Xlint:all -Werror -d "${bridge_classes}" ${bridge_java_sources}
    DEPENDS ${bridge_java_sources}
    COMMENT "Compiling the Java doubles of the bridge tests")
add_custom_target(bridge_java_doubles
    DEPENDS "${bridge_classes}/com/quillmark/tilecrest/NativeBridge.class")
# A class path without the doubles: a build without the app's Java side.
set(bridge_empty_classes "${CMAKE_CURRENT_BINARY_DIR}/bridge/no-classes")
file(MAKE_DIRECTORY "${bridge_empty_classes}")

# The bridge's own sources, built here with a test billing key so the key exchange can be checked
# (the game library is not linked: it holds the same classes with the build's own key).
set(bridge_sources
    "${CMAKE_SOURCE_DIR}/Classes/bridge/Bridge.cpp"
    "${CMAKE_SOURCE_DIR}/Classes/bridge/BridgeEvent.cpp"
    "${CMAKE_SOURCE_DIR}/android/app/src/main/cpp/BridgeAndroid.cpp"
    "${CMAKE_SOURCE_DIR}/android/app/src/main/cpp/BridgeAndroidBackend.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/TestJavaVm.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/support/LogCapture.cpp")
file(READ "${CMAKE_CURRENT_LIST_DIR}/test_billing_key.txt" bridge_test_key)
string(STRIP "${bridge_test_key}" bridge_test_key)

function(tilecrest_bridge_test name source class_path)
    add_executable(${name} "${source}" ${bridge_sources})
    add_dependencies(${name} bridge_java_doubles)
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/Classes" "${CMAKE_SOURCE_DIR}/android/app/src/main/cpp"
                                               "${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_definitions(${name} PRIVATE
        TILECREST_TEST_CLASS_PATH="${class_path}"
        TILECREST_BILLING_PUBLIC_KEY="${bridge_test_key}")
    target_link_libraries(${name} PRIVATE engine JNI::JVM GTest::gmock GTest::gtest_main)
    # The VM finds the native methods in the program itself, so they must be in its symbol table.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    # -Xcheck:jni reports misuse of JNI (a pending exception ignored, a bad reference) on the output.
    # Sanitizer builds: the VM's own allocations are not leaks of ours.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS bridge
        FAIL_REGULAR_EXPRESSION "(WARNING|FATAL ERROR) in native method"
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
endfunction()

tilecrest_bridge_test(bridge_tests "${CMAKE_CURRENT_LIST_DIR}/BridgeAndroidTest.cpp" "${bridge_classes}")
tilecrest_bridge_test(bridge_without_java_tests "${CMAKE_CURRENT_LIST_DIR}/BridgeWithoutJavaTest.cpp"
                      "${bridge_empty_classes}")
