# Everything the plug-in needs at run time travels inside it: the factory presets, the editor's
# images and its fonts. The order below is the order of the generated name lists.
set(KORVA_RESOURCES_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources")

juce_add_binary_data(KorvaBinaryData
    HEADER_NAME BinaryData.h
    NAMESPACE BinaryData
    SOURCES
        "${KORVA_RESOURCES_DIR}/presets/Default.tav"
        "${KORVA_RESOURCES_DIR}/presets/Drum Parallel.tav"
        "${KORVA_RESOURCES_DIR}/presets/Large Kick.tav"
        "${KORVA_RESOURCES_DIR}/presets/Overhead Heaven.tav"
        "${KORVA_RESOURCES_DIR}/presets/Pump That Room.tav"
        "${KORVA_RESOURCES_DIR}/presets/That Bass Juice.tav"
        "${KORVA_RESOURCES_DIR}/presets/Vintage Bass Tone.tav"
        "${KORVA_RESOURCES_DIR}/presets/Vintage Overheads.tav"
        "${KORVA_RESOURCES_DIR}/presets/Vintage Snare.tav"
        "${KORVA_RESOURCES_DIR}/presets/Vintage Vox.tav"
        "${KORVA_RESOURCES_DIR}/presets/Vox Push.tav"
        "${KORVA_RESOURCES_DIR}/images/KORVA_BG.png"
        "${KORVA_RESOURCES_DIR}/images/Korva_BG_MOD.png"
        "${KORVA_RESOURCES_DIR}/images/KORVA_KNOB_BLACK.png"
        "${KORVA_RESOURCES_DIR}/images/KORVA_KNOB_ORANGE.png"
        "${KORVA_RESOURCES_DIR}/images/KORVA_KNOB_RED.png"
        "${KORVA_RESOURCES_DIR}/images/KORVA_SLIDER.png"
        "${KORVA_RESOURCES_DIR}/fonts/JostBlack.ttf"
        "${KORVA_RESOURCES_DIR}/fonts/MontserratBold.ttf"
        "${KORVA_RESOURCES_DIR}/fonts/MontserratLight.ttf"
        "${KORVA_RESOURCES_DIR}/fonts/MontserratMedium.ttf")

set_target_properties(KorvaBinaryData PROPERTIES POSITION_INDEPENDENT_CODE ON)

# The name lookup hashes bytes as signed chars; keep it so where char is unsigned by default.
if(NOT MSVC)
    target_compile_options(KorvaBinaryData PRIVATE -fsigned-char)
endif()

# Public, so that code linking the plug-in's shared code (the tests) sees BinaryData.h too.
target_link_libraries(KORVA PUBLIC KorvaBinaryData)
