#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// The keyboard-shortcut flag word and its per-user settings file.
//
// The word: bit 0 is "shortcuts enabled", bit 1 "the value is known" (from the settings file or a
// toggle), after which a restored host state no longer changes bit 0. The file holds exactly two
// bytes, "0" or "1" and a line feed; any other content, or anything but a regular file in its
// place, counts as no file at all.
namespace tavUiShortcuts
{
// The product's key for the settings file and for sharing the flag between instances.
inline constexpr const char* productKey = "KORVA";

inline constexpr int enabledBit = 1;
inline constexpr int knownBit = 2;

// "Rescale-<key>-Shortcuts.pref" in the maker's folder; empty when there is no such folder.
juce::File shortcutFlagFile (const juce::String& key);

// A valid file sets the word to its value with the known bit and returns true; otherwise the
// word is left alone.
bool readShortcutFlag (std::atomic<int>& flagWord, const juce::String& key);

// The word takes the new value with the known bit whatever happens to the file; the file is
// replaced whole or left as it was. Returns whether it now holds the new value.
bool writeShortcutFlag (std::atomic<int>& flagWord, const juce::File& file, bool enabled);
} // namespace tavUiShortcuts
