tilecrest_require_files(validate_test.sh regenerate_test.sh)

# The committed levels and word lists pass the content validator; broken fixtures fail it.
add_test(NAME content_validation COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/content/validate_test.sh")
set_tests_properties(content_validation PROPERTIES LABELS content)

# The content tools reproduce the committed assets exactly.
add_test(NAME content_regeneration COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/content/regenerate_test.sh")
set_tests_properties(content_regeneration PROPERTIES LABELS content)
