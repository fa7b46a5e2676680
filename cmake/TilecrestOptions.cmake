# Flags shared by every target of ours, on the desktop and in the Android native build alike.
add_library(tilecrest_options INTERFACE)
target_compile_options(tilecrest_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(TILECREST_WERROR)
    target_compile_options(tilecrest_options INTERFACE -Werror)
endif()
if(TILECREST_SANITIZE)
    target_compile_options(tilecrest_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                       -fno-sanitize-recover=undefined)
    target_link_options(tilecrest_options INTERFACE -fsanitize=address,undefined)
endif()
if(TILECREST_BUILD_FUZZERS)
    # Coverage feedback in all our code; the fuzz targets add libFuzzer's main when they link.
    target_compile_options(tilecrest_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                       -fno-sanitize-recover=undefined -fno-omit-frame-pointer
                                                       -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/sanitizer-ignorelist.txt)
    target_link_options(tilecrest_options INTERFACE -fsanitize=address,undefined)
endif()
