#pragma once

#include <juce_core/juce_core.h>

// The entry that "<" (step -1) or ">" (step +1) loads, wrapping at both ends. The active key is
// found ignoring case; an empty key counts as the first entry, a key not in the list as
// position 0. Returns -1 when the list is empty.
int presetStepTarget (const juce::StringArray& entryKeys, const juce::String& activeKey, int step);
