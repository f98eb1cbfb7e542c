#pragma once

#include <juce_core/juce_core.h>

// The A/B slots as the state menu names them (slot 0 is A, 1 is B; other indices are clamped).

int otherSlot (int slot) noexcept;

// The menu's first item: "Copy A to B" for slot A, "Copy B to A" for slot B.
juce::String copyToOtherSlotText (int slot);
