#include "PresetStepping.h"

// Example: with three keys, the first one active and step -1, ((0 - 1) % 3 + 3) % 3 = 2, which is
// the last entry.
int presetStepTarget (const juce::StringArray& entryKeys, const juce::String& activeKey, int step)
{
    const auto count = entryKeys.size();

    if (count == 0)
        return -1;

    auto key = activeKey.trim();

    if (key.isEmpty())
        key = entryKeys[0];

    const auto position = juce::jmax (0, entryKeys.indexOf (key, true));
    return ((position + step) % count + count) % count;
}
