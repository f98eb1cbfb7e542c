# A program of unit tests: it links the plug-in's shared code and compiles against the same JUCE
# configuration, with the tests' own headers, and the snapshot tests' folders (the pictures it
# writes, in the build; the references, in the repository). Its sources compile in unity batches.
function(korva_add_unit_test_program target)
    find_package(GTest REQUIRED)
    find_package(Threads REQUIRED)
    set(unit "${PROJECT_SOURCE_DIR}/tests/unit")

    add_executable(${target} ${ARGN})
    target_include_directories(${target} PRIVATE
        "${unit}"
        "${PROJECT_SOURCE_DIR}/tests/common"
        $<TARGET_PROPERTY:KORVA,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:KORVA,COMPILE_DEFINITIONS>
        KORVA_SNAPSHOT_DIR="${CMAKE_BINARY_DIR}/snapshots"
        # KORVA_UPDATE_SNAPSHOTS=1 rewrites these.
        KORVA_SNAPSHOT_REFERENCE_DIR="${unit}/editor/snapshots")
    target_compile_options(${target} PRIVATE ${KORVA_FP_FLAGS})
    target_link_libraries(${target} PRIVATE KORVA GTest::gtest Threads::Threads)

    korva_unity_build(${target})

    # A batch includes its sources like headers, and GCC then takes a test fixture in an anonymous
    # namespace, the base of the test classes beside it, for one shared between files.
    if(KORVA_UNITY_BUILD)
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    korva_compile_alone("${unit}/kit/HostWindowStandIn.cpp"
                        "${unit}/kit/JucesXRequests.cpp"
                        "${unit}/kit/OtherXClient.cpp")
endfunction()
