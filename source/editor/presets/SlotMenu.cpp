/*
 * Maps an A/B slot index to its partner and its menu label, treating 0 and below as A and anything
 * above as B.
 */
#include "SlotMenu.h"

int otherSlot (int slot) noexcept
{
    return slot <= 0 ? 1 : 0;
}

juce::String copyToOtherSlotText (int slot)
{
    return slot <= 0 ? "Copy A to B" : "Copy B to A";
}
