# tilecrest_require_files(file...): stops the configure step when a named file is missing, so a renamed
# or deleted script, scenario or corpus is an error rather than a test that quietly stops existing.
# Relative names are taken from the calling list file's folder.
function(tilecrest_require_files)
    foreach(file IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}" OUTPUT_VARIABLE path)
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "Missing file: ${path}")
        endif()
    endforeach()
endfunction()
