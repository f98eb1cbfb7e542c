/*
 * Tests TavStateMenu, built from the first row's text, a paste-enabled flag and five callbacks:
 * first row, copy, paste, reset and close. Its four BarButton rows are fetched as child components
 * by index and clicked through triggerClick. The tests check row layout and styling, the render,
 * the order in which callbacks run, and which ones run when a row is disabled, has no action or
 * deletes the menu.
 */
#include "KitTestSupport.h"

#include "kit/widgets/TavStateMenu.h"

#include <gtest/gtest.h>

namespace
{
BarButton& item (TavDialog::TavStateMenu& menu, int index)
{
    // Children 0 to 3 are expected to be BarButtons, in row order.
    return *dynamic_cast<BarButton*> (menu.getChildComponent (index));
}

void click (BarButton& button)
{
    button.triggerClick();
    // triggerClick delivers the click through the message queue, so the queue is pumped before the
    // results are read.
    kitTest::pumpMessages();
}

struct MenuFixture
{
    explicit MenuFixture (bool pasteEnabled)
        : menu (std::make_unique<TavDialog::TavStateMenu> (
              "Copy A to B", pasteEnabled,
              [this] { calls.add ("first"); },
              [this] { calls.add ("copy"); },
              [this] { calls.add ("paste"); },
              [this] { calls.add ("reset"); },
              [this] { calls.add ("close"); }))
    {
        // A height of 128 gives each of the four rows its full 32.
        menu->setSize (160, 128);
    }

    juce::StringArray calls;
    std::unique_ptr<TavDialog::TavStateMenu> menu;
};
} // namespace

TEST (TavStateMenu, FourPlainRowsStackedFromTheTop)
{
    MenuFixture f (true);
    auto& menu = *f.menu;
    ASSERT_EQ (menu.getNumChildComponents(), 4);
    EXPECT_FALSE (menu.isOpaque());

    const char* texts[] = { "Copy A to B", "Copy state", "Paste state", "Reset to default" };

    for (int i = 0; i < 4; ++i)
    {
        auto& b = item (menu, i);
        EXPECT_EQ (b.getButtonText(), texts[i]);
        // Rows stack at 32 * i, so row 2, for example, sits at 0, 64 and is 160 x 32.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (0, 32 * i, 160, 32));
        EXPECT_FALSE (b.roleStyle);
        EXPECT_TRUE (b.brightText);
        EXPECT_EQ (b.justification, juce::Justification (juce::Justification::centredLeft));
        EXPECT_EQ (b.textInset, 16);
    }

    // The outer corners of the first and last rows are round; the joins between rows are square.
    const auto image = renderComponent (menu);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (159, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 31), juce::Colour (0xFF383838));
    // 0, 31 and 0, 32 lie on either side of the join between rows 0 and 1. Both show the fill, so
    // the join has no rounding.
    EXPECT_EQ (image.getPixelAt (0, 32), juce::Colour (0xFF383838));
    EXPECT_EQ (image.getPixelAt (0, 127).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (159, 127).getAlpha(), 0);

    // A shorter menu cuts the rows that do not fit.
    menu.setSize (160, 70);
    // At height 70, row 2 starts at 64 and keeps the 6 pixels left, while row 3 gets none.
    EXPECT_EQ (item (menu, 2).getBounds(), juce::Rectangle<int> (0, 64, 160, 6));
    EXPECT_EQ (item (menu, 3).getHeight(), 0);
}

TEST (TavStateMenu, ClickRunsTheActionThenCloses)
{
    MenuFixture f (true);

    for (int i = 0; i < 4; ++i)
        click (item (*f.menu, i));

    EXPECT_EQ (f.calls.joinIntoString (","), "first,close,copy,close,paste,close,reset,close");
}

TEST (TavStateMenu, PasteIsDisabledWithAnEmptyClipboard)
{
    MenuFixture f (false);
    auto& paste = item (*f.menu, 2);
    EXPECT_FALSE (paste.isEnabled());

    // Drawn in the dark text of a disabled row, while its neighbours stay light.
    const auto image = renderComponent (*f.menu);
    const auto row = [&image] (int index) { return image.getClippedImage ({ 0, 32 * index, 160, 32 }); };
    EXPECT_TRUE (kitTest::containsColour (row (2), juce::Colour (0xFF1C1C1C)));
    EXPECT_FALSE (kitTest::containsColour (row (1), juce::Colour (0xFF1C1C1C)));
    EXPECT_TRUE (kitTest::containsColour (row (1), juce::Colour (0xFFF2F0E9)));

    click (paste);
    // A disabled row runs neither paste nor close.
    EXPECT_TRUE (f.calls.isEmpty());
}

TEST (TavStateMenu, ActionThatDeletesTheMenuSkipsTheClose)
{
    juce::StringArray calls;
    std::unique_ptr<TavDialog::TavStateMenu> menu;
    menu = std::make_unique<TavDialog::TavStateMenu> (
        "Copy A to B", true, nullptr,
        [&] { calls.add ("copy"); menu.reset(); },
        nullptr, nullptr,
        [&] { calls.add ("close"); });

    click (item (*menu, 1));
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (calls.joinIntoString (","), "copy");
}

TEST (TavStateMenu, RowWithoutActionStillCloses)
{
    int closes = 0;
    // Every action except close is null, and the click on row 0 must still call close once.
    TavDialog::TavStateMenu menu ("Copy B to A", true, nullptr, nullptr, nullptr, nullptr, [&] { ++closes; });
    click (item (menu, 0));
    EXPECT_EQ (closes, 1);
}
