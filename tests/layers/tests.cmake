# The layers the include paths enforce: each probe includes one header its layer must not see and
# must fail to compile with that header not found; the last one, which stays inside the rules, must
# compile, so the others fail for the right reason. Probes are built only by these tests.
tilecrest_require_files(check_sdl_includes.cmake)

# layer_probe(NAME TARGET HEADER): probes/NAME.cpp compiled with what TARGET may include; HEADER is
# the one it must not find (empty: the probe must compile).
function(layer_probe name target header)
    tilecrest_require_files(probes/${name}.cpp)
    add_library(layer_probe_${name} OBJECT EXCLUDE_FROM_ALL layers/probes/${name}.cpp)
    target_link_libraries(layer_probe_${name} PRIVATE ${target})
    add_test(NAME layers.${name}
             COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target layer_probe_${name})
    if(header)
        string(REPLACE "." "\\." pattern "${header}")
        set_tests_properties(layers.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}: No such file")
    endif()
    # One build of the tree at a time.
    set_tests_properties(layers.${name} PROPERTIES LABELS layers RESOURCE_LOCK build_tree)
endfunction()

layer_probe(EngineIncludesGame engine_director state/SaveData.h)
layer_probe(EngineIncludesRepositoryRoot engine Classes/state/SaveData.h)
layer_probe(CoreIncludesScene engine_core engine/scene/Node.h)
layer_probe(ActionIncludesDirector engine_action engine/director/Director.h)
layer_probe(PlatformIncludesRender engine_platform engine/render/GlRenderer.h)
layer_probe(GameIncludesSdl game SDL.h)
layer_probe(GameIncludesEngine game "")
layer_probe(RulesIncludesEngine game_rules engine/core/Vec2.h)
layer_probe(RulesIncludesGame game_rules scenes/GameScene.h)
layer_probe(RulesIncludesRules game_rules "")

# SDL's headers are included one way everywhere, <SDL.h>: the form both the desktop's packages and
# SDL's own source trees (the Android build) provide, and the one the game's include path lacks.
add_test(NAME layers.one_sdl_include_style
         COMMAND "${CMAKE_COMMAND}" -D "ROOT=${PROJECT_SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/check_sdl_includes.cmake")
set_tests_properties(layers.one_sdl_include_style PROPERTIES LABELS layers)
