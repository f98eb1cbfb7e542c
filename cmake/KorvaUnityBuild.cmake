# Nearly every source of ours and of the tests includes JUCE's module headers, and parsing them is
# most of what compiling such a file costs. A unity build compiles a target's sources in batches, so
# those headers are parsed once a batch instead of once a file. With KORVA_UNITY_BUILD=OFF every
# source compiles alone, which shows a source that misses an include its batch neighbours gave it.
function(korva_unity_build target)
    if(KORVA_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
endfunction()

# JUCE's own module sources must each be the first to include their module's headers (they refuse to
# compile otherwise), so they are never batched. Call this after the target has linked its JUCE
# modules.
function(korva_keep_juce_module_sources_apart target)
    get_property(juceModules GLOBAL PROPERTY _juce_module_names)
    list(APPEND juceModules juce_audio_plugin_client_utils)

    foreach(module IN LISTS juceModules)
        if(TARGET ${module})
            get_target_property(moduleSources ${module} INTERFACE_SOURCES)

            if(moduleSources)
                set_source_files_properties(${moduleSources} TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endif()
    endforeach()
endfunction()

# A source that asks JUCE for its X headers must include JUCE before anything else does, and the X
# macros (None, Status, Bool) must not reach the sources after it: such a source compiles alone.
function(korva_compile_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
