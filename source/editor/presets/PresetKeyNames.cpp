/*
 * Reads preset keys as text alone: whether one is a factory key, how it splits into section and
 * label, the name it displays and the key a load asks for. presetDisplayName builds on
 * splitPresetKey.
 */
#include "PresetKeyNames.h"

#include "processor/presets/PresetKeys.h"

bool isFactoryPresetPath (const juce::String& key)
{
    // Backslashes become slashes first, so "User\Mine" is treated as a user key.
    const auto path = key.trim().replaceCharacter ('\\', '/');
    return path.containsChar ('/') && ! path.startsWithIgnoreCase ("User/");
}

std::optional<PresetKeyParts> splitPresetKey (const juce::String& key)
{
    const auto first = key.indexOfChar ('/');
    const auto last = key.lastIndexOfChar ('/');

    // first <= 0 covers both a missing '/' (-1) and a leading one (0). "User/Sub/Mine" splits into
    // "User" and "Mine", and the middle part is dropped.
    if (first <= 0 || last == key.length() - 1)
        return std::nullopt;

    PresetKeyParts parts { key.substring (0, first), key.substring (last + 1) };

    if (parts.section.isEmpty() || parts.label.isEmpty())
        return std::nullopt;

    return parts;
}

juce::String presetDisplayName (const juce::String& key)
{
    if (const auto parts = splitPresetKey (key))
        return parts->label;

    return key;
}

juce::String presetKeyToLoad (const juce::String& name)
{
    const auto key = name.trim();
    // A blank name falls back to defaultPresetKey.
    return key.isNotEmpty() ? key : juce::String (defaultPresetKey);
}
