#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The interface-size settings file: a properties file in the maker's folder named after the
// settings name ("Rescale-KORVA.settings"), holding one integer "percent". It is opened and closed
// again for every read and write, so instances never hold it open.
namespace tavRescale
{
juce::PropertiesFile::Options rescaleSettingsOptions (const juce::String& settingsName);

// The file itself; no file when the system names no application-data folder.
juce::File rescaleSettingsFile (const juce::String& settingsName);

// The stored "percent", 0 when the file or the key is missing or unreadable.
int readStoredPercent (const juce::String& settingsName);

// Stores "percent" and writes the file at once when the value changed; a failing write is ignored.
void storePercent (const juce::String& settingsName, int percent);
} // namespace tavRescale
