# JUCE 7.0.5 is mended in a few places, each a patch in cmake/juce-patches/ that says why. The files
# they touch are copied from the installed JUCE at configure time and mended there; the build
# compiles the copies in place of the installed files, which are never changed. The patches apply in
# the order of their names and must apply exactly (no fuzz). A patch whose change the installed JUCE
# already holds is reported and skipped; one that applies neither way stops the configure, so that
# another JUCE is never mended blindly.
#
# Where the copies reach the build:
# - juce_events and juce_gui_basics are compiled from copies of their module folders, for every
#   target that uses them;
# - the VST3 wrapper is compiled from a copy of juce_audio_plugin_client, and with the copies first
#   on its include path, so it also sees the mended juce_audio_processors headers. The shared code,
#   the tests and the test host see juce_audio_processors as installed.

find_program(KORVA_PATCH_PROGRAM patch)

if(NOT KORVA_PATCH_PROGRAM)
    message(FATAL_ERROR "KORVA's build mends JUCE with the 'patch' program; install it (Debian: patch).")
endif()

get_target_property(KORVA_JUCE_MODULES juce::juce_core INTERFACE_JUCE_MODULE_PATH)

if(NOT KORVA_JUCE_MODULES OR NOT IS_DIRECTORY "${KORVA_JUCE_MODULES}/juce_core")
    message(FATAL_ERROR "The JUCE package gives no module path (INTERFACE_JUCE_MODULE_PATH of juce::juce_core), "
                        "so KORVA's build cannot find the JUCE files it mends.")
endif()

set(KORVA_PATCHED_JUCE_DIR "${CMAKE_CURRENT_BINARY_DIR}/patched-juce")
set(KORVA_JUCE_PATCH_WORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/juce-patch-work")

file(GLOB KORVA_JUCE_PATCHES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/cmake/juce-patches/*.diff")
list(SORT KORVA_JUCE_PATCHES)

# The module-relative paths of the files a patch changes, from its "+++ b/<path>" lines.
function(korva_files_of_patch patch out_files)
    file(STRINGS "${patch}" targetLines REGEX "^\\+\\+\\+ b/")
    list(TRANSFORM targetLines REPLACE "^\\+\\+\\+ b/([^\t]*).*$" "\\1")
    set(${out_files} ${targetLines} PARENT_SCOPE)
endfunction()

# A fresh working copy of each file to be mended, with LF line ends (JUCE ships CRLF, the patches LF).
function(korva_prepare_juce_patch_work_dir out_files)
    file(REMOVE_RECURSE "${KORVA_JUCE_PATCH_WORK_DIR}")
    set(allFiles "")

    foreach(patch IN LISTS KORVA_JUCE_PATCHES)
        korva_files_of_patch("${patch}" files)
        list(APPEND allFiles ${files})
    endforeach()

    list(REMOVE_DUPLICATES allFiles)

    foreach(file IN LISTS allFiles)
        set(installed "${KORVA_JUCE_MODULES}/${file}")

        if(NOT EXISTS "${installed}")
            message(FATAL_ERROR "KORVA's JUCE patches change ${file}, which the installed JUCE "
                                "(${KORVA_JUCE_MODULES}) does not have.")
        endif()

        file(READ "${installed}" text)
        string(REPLACE "\r\n" "\n" text "${text}")
        file(WRITE "${KORVA_JUCE_PATCH_WORK_DIR}/${file}" "${text}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${installed}")
    endforeach()

    set(${out_files} ${allFiles} PARENT_SCOPE)
endfunction()

# --forward: a patch whose change is already there fails instead of being taken for a reversed one.
function(korva_run_patch patch result)
    execute_process(COMMAND "${KORVA_PATCH_PROGRAM}" -p1 --fuzz=0 --batch --forward --no-backup-if-mismatch ${ARGN}
                            -d "${KORVA_JUCE_PATCH_WORK_DIR}" -i "${patch}"
                    RESULT_VARIABLE exitCode OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${result} ${exitCode} PARENT_SCOPE)
endfunction()

function(korva_apply_juce_patch patch)
    get_filename_component(name "${patch}" NAME)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${patch}")

    korva_run_patch("${patch}" forward --dry-run)

    if(forward EQUAL 0)
        korva_run_patch("${patch}" applied)

        if(NOT applied EQUAL 0)
            message(FATAL_ERROR "KORVA's JUCE patch ${name} passed its dry run but did not apply.")
        endif()

        return()
    endif()

    korva_run_patch("${patch}" reverse --dry-run --reverse)

    if(reverse EQUAL 0)
        message(STATUS "KORVA: the installed JUCE already holds the change of ${name}; it is left as installed")
        return()
    endif()

    message(FATAL_ERROR
        "KORVA's JUCE patch cmake/juce-patches/${name} does not apply to the installed JUCE "
        "(${KORVA_JUCE_MODULES}), and the installed files do not hold its change either. Check whether "
        "this JUCE still has the fault the patch describes, then update or remove the patch.")
endfunction()

korva_prepare_juce_patch_work_dir(KORVA_JUCE_PATCHED_FILES)

foreach(patch IN LISTS KORVA_JUCE_PATCHES)
    korva_apply_juce_patch("${patch}")
endforeach()

# A module folder copied whole, so that its sources' relative includes find the mended files; the
# mended files are written only when they change, so that a configure alone rebuilds nothing.
function(korva_copy_patched_module module)
    set(moduleFiles ${KORVA_JUCE_PATCHED_FILES})
    list(FILTER moduleFiles INCLUDE REGEX "^${module}/")
    set(excluded "")

    foreach(file IN LISTS moduleFiles)
        get_filename_component(fileName "${file}" NAME)
        list(APPEND excluded PATTERN "${fileName}" EXCLUDE)
    endforeach()

    file(COPY "${KORVA_JUCE_MODULES}/${module}" DESTINATION "${KORVA_PATCHED_JUCE_DIR}" ${excluded})
endfunction()

foreach(file IN LISTS KORVA_JUCE_PATCHED_FILES)
    get_filename_component(folder "${KORVA_PATCHED_JUCE_DIR}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${KORVA_JUCE_PATCH_WORK_DIR}/${file}" "${KORVA_PATCHED_JUCE_DIR}/${file}" ONLY_IF_DIFFERENT)
endforeach()

# Points a JUCE interface target's module source at the copy of its module.
function(korva_compile_from_patched_copy juceTarget module)
    get_target_property(sources ${juceTarget} INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${KORVA_JUCE_MODULES}/${module}/" "${KORVA_PATCHED_JUCE_DIR}/${module}/")
    set_target_properties(${juceTarget} PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()

foreach(module IN ITEMS juce_events juce_gui_basics)
    korva_copy_patched_module(${module})
    korva_compile_from_patched_copy(${module} ${module})
endforeach()

korva_copy_patched_module(juce_audio_plugin_client)
korva_compile_from_patched_copy(juce_audio_plugin_client_VST3 juce_audio_plugin_client)
target_include_directories(KORVA_VST3 BEFORE PRIVATE "${KORVA_PATCHED_JUCE_DIR}")
