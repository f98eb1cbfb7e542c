#pragma once

#include <juce_core/juce_core.h>

// Text rules for preset keys ("Factory/Default", "User/My Preset": paths relative to the preset
// root, '/' separated, without the ".tav" extension) and for names typed by the user.

// The key of the default preset, and the older key that stands in for it when it is missing.
inline constexpr const char* defaultPresetKey = "Factory/Default";
inline constexpr const char* fallbackPresetKey = "Default";

// Trims, turns '\' into '/', drops a trailing ".tav", leading '/' and doubled '/'.
juce::String normalisePresetId (const juce::String& text);

// True for a plain relative path inside "Factory/": no backslash, no ':', no empty, "." or ".."
// segment, nothing outside the factory folder. Only such paths are ever written or deleted by
// the factory synchronisation.
bool isPlainFactoryPath (const juce::String& relativePath);

// True when the text is strict UTF-8 and every character is one XML 1.0 can carry: tab, line feed,
// carriage return, U+0020..U+D7FF, U+E000..U+FFFD and U+10000..U+10FFFF. A key is saved in the
// host state's XML, and one that breaks it would make the whole saved state unreadable.
bool xmlCanCarry (const juce::String& text) noexcept;

// Cleans a typed preset name into a file name; returns empty and sets the error when it cannot be one.
juce::String sanitisePresetName (const juce::String& typedName, juce::String& error);
