# JUCE 7.0.5's VST3 wrapper copies each input bus's channel mapping, with its vector, on every
# process() call: a heap allocation on the audio thread. The wrapper (and only the wrapper) is
# compiled against a copy of the one header that does this, with the mapping read by reference;
# the shared code and the tests see JUCE as installed. The copy is made from the installed header
# at configure time, and a header that no longer holds the line stops the configure, so that
# another JUCE is never patched blindly.
get_target_property(KORVA_JUCE_MODULES juce::juce_audio_processors INTERFACE_JUCE_MODULE_PATH)
set(KORVA_VST3_COMMON_HEADER "juce_audio_processors/format_types/juce_VST3Common.h")
set(KORVA_VST3_COMMON_INSTALLED "${KORVA_JUCE_MODULES}/${KORVA_VST3_COMMON_HEADER}")
set(KORVA_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/patched-juce")

set(KORVA_VST3_COPYING_LINE "            const auto mapping = map[busIndex];")
# One line for one, so the copy's line numbers stay those of the installed header.
string(CONCAT KORVA_VST3_REFERENCING_LINE
    "            const auto& mapping = map[busIndex]; "
    "// KORVA's build: by reference, as a copy allocates its vector on the audio thread")

file(READ "${KORVA_VST3_COMMON_INSTALLED}" KORVA_VST3_COMMON_TEXT)
string(FIND "${KORVA_VST3_COMMON_TEXT}" "${KORVA_VST3_COPYING_LINE}" KORVA_FIRST_MATCH)
string(FIND "${KORVA_VST3_COMMON_TEXT}" "${KORVA_VST3_COPYING_LINE}" KORVA_LAST_MATCH REVERSE)

if(KORVA_FIRST_MATCH EQUAL -1 OR NOT KORVA_FIRST_MATCH EQUAL KORVA_LAST_MATCH)
    message(FATAL_ERROR
        "${KORVA_VST3_COMMON_INSTALLED} does not hold the line KORVA's build patches exactly once "
        "(\"const auto mapping = map[busIndex];\", JUCE 7.0.5). Check whether this JUCE still copies the "
        "channel mapping on the audio thread, then update or remove cmake/KorvaVst3WrapperPatch.cmake.")
endif()

string(REPLACE "${KORVA_VST3_COPYING_LINE}" "${KORVA_VST3_REFERENCING_LINE}"
       KORVA_VST3_COMMON_PATCHED "${KORVA_VST3_COMMON_TEXT}")

# Written only when it changes, so that a configure alone rebuilds nothing.
set(KORVA_VST3_COMMON_COPY "${KORVA_PATCHED_JUCE_DIR}/${KORVA_VST3_COMMON_HEADER}")
set(KORVA_VST3_COMMON_PREVIOUS "")

if(EXISTS "${KORVA_VST3_COMMON_COPY}")
    file(READ "${KORVA_VST3_COMMON_COPY}" KORVA_VST3_COMMON_PREVIOUS)
endif()

if(NOT KORVA_VST3_COMMON_PREVIOUS STREQUAL KORVA_VST3_COMMON_PATCHED)
    file(WRITE "${KORVA_VST3_COMMON_COPY}" "${KORVA_VST3_COMMON_PATCHED}")
endif()

# An update of the installed JUCE runs the configure, and with it the check, again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KORVA_VST3_COMMON_INSTALLED}")

# The header includes its neighbours by their full module paths, so they still come from the
# installed JUCE; only the wrapper's own include of this header finds the copy first.
target_include_directories(KORVA_VST3 BEFORE PRIVATE "${KORVA_PATCHED_JUCE_DIR}")
