#pragma once

#include "EmbeddedPresets.h"

#include <atomic>

// Keeps the factory presets on disk equal to the embedded ones. The marker file in the preset
// root lists what the last successful synchronisation shipped, so that a factory preset an
// earlier version shipped and this one withdrew can be removed. User presets are never touched:
// only plain paths inside "Factory/" are ever written or deleted.
namespace FactoryPresetSync
{
inline constexpr const char* markerFileName = ".Tavrix-shipped-presets-v1.txt";

struct PresetSyncReport
{
    int missingData = 0;
    int writeFailures = 0;
    int deleteFailures = 0;
    bool markerWritten = false;

    bool failed() const noexcept
    {
        return missingData != 0 || writeFailures != 0 || deleteFailures != 0 || ! markerWritten;
    }
};

// Writes the embedded preset to the target, unless it exists and overwriting was not asked for.
bool installFactoryPreset (const juce::String& embeddedFileName, const juce::File& target, bool overwrite);

// Restores changed or missing factory files, removes withdrawn ones, rewrites the marker and
// publishes the outcome in factoryPresetSyncFailed.
PresetSyncReport syncShippedPresets (const juce::File& presetRoot,
                                     const std::vector<EmbeddedPresets::ShippedPreset>& shipped);
} // namespace FactoryPresetSync

// Set by every synchronisation of the process, read by the preset browser to show its notice.
extern std::atomic<bool> factoryPresetSyncFailed;
