/*
 * Turns a slot's preset key into display text and checks whether the key's preset file still
 * exists.
 */
#include "SlotDisplayName.h"

#include "PresetKeyNames.h"
#include "processor/presets/PresetLibrary.h"

juce::String slotPresetName (const juce::String& key)
{
    // The key is trimmed first, so a key of only spaces also shows "Default".
    const auto name = presetDisplayName (key.trim());
    return name.isNotEmpty() ? name : juce::String ("Default");
}

juce::String slotDisplayText (const juce::String& key, bool isDirty)
{
    return " " + slotPresetName (key) + (isDirty ? " *" : "") + " ";
}

bool isSlotPresetMissing (const PresetLibrary* library, const juce::String& key)
{
    const auto trimmed = key.trim();
    // The library is checked for null and the key for emptiness before resolvePresetFile is ever
    // called.
    return library != nullptr && trimmed.isNotEmpty() && ! library->resolvePresetFile (trimmed).existsAsFile();
}
