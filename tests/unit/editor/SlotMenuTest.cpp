/*
 * Tests that otherSlot and copyToOtherSlotText clamp any index to A or B, so -3 acts as slot 0 and
 * 7 as slot 1.
 */
#include "editor/presets/SlotMenu.h"

#include <gtest/gtest.h>

TEST (SlotMenu, CopyItemNamesBothSlotsAndIndicesAreClamped)
{
    struct Case { int slot; int other; const char* text; };
    const Case cases[] = { { 0, 1, "Copy A to B" }, { 1, 0, "Copy B to A" }, { -3, 1, "Copy A to B" }, { 7, 0, "Copy B to A" } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (otherSlot (c.slot), c.other) << c.slot;
        EXPECT_EQ (copyToOtherSlotText (c.slot), c.text) << c.slot;
    }
}
