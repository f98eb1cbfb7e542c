// Preset file loading: a refused file changes nothing; an accepted one leaves every value finite
// and in range with Bypass as it was, and saves and reloads to the same values.
#include "FuzzSupport.h"

#include "processor/ParameterIds.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = FuzzSupport::processor();
    auto& library = *p.getPresetLibrary();
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("korva-fuzz.tav");

    if (! file.replaceWithData (data, size))
        return 0;

    const auto before = FuzzSupport::observe (p);
    const auto bypass = p.parameters.getParameter (ParameterIds::bypass)->getValue();

    if (! library.loadPresetFile (file))
    {
        FUZZ_PROMISE (FuzzSupport::observe (p) == before, "a refused preset changed the state");
        return 0;
    }

    FuzzSupport::checkValuesInRange (p);
    FUZZ_PROMISE (p.parameters.getParameter (ParameterIds::bypass)->getValue() == bypass, "a preset switched Bypass");

    juce::String key;
    FUZZ_PROMISE (library.saveUserPreset ("Fuzz", key).wasSaved(), "an accepted preset does not save");
    const auto values = FuzzSupport::parameterValues (p);
    FUZZ_PROMISE (library.loadPresetFile (library.resolvePresetFile (key)), "a saved preset does not load");
    FUZZ_PROMISE (FuzzSupport::parameterValues (p) == values, "a saved preset loads other values");

    FuzzSupport::checkSaveRestoreSaveIsStable (p);
    return 0;
}
