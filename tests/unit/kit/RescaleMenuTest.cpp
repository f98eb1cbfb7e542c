/*
 * Checks the rescale surface's size menu: which percents it lists, where its box sits, how it
 * fades in and out, what closes it and how a picked row is applied and saved. Each fixture test
 * deletes the settings file, wraps a DesignEditor at 896 x 384 in the rescale editor and shows it
 * in a FakeHost that follows size requests. The menu moves through closed, fadingIn, open and
 * fadingOut, and the tests wait for these states with pumpUntil rather than sleeping for fixed
 * times. One test steps a fade by hand, and the last one paints a lone row to check its hover
 * plate.
 */
#include "RescaleFixtures.h"

#include "kit/rescale/Editor.h"

#include <gtest/gtest.h>

namespace RescaleMenuTest
{
using namespace RescaleFixtures;
using tavRescale::Surface;

namespace
{
// An editor shown in a host that follows its requests, with its first size confirmed.
class RescaleMenu : public testing::Test
{
protected:
    // The file is deleted first so a percent saved by an earlier test cannot choose the starting
    // size. Waiting for 100 % makes each test start after the first size is confirmed; while a
    // size is pending the menu will not open.
    void SetUp() override
    {
        settingsFile().deleteFile();
        editor = std::make_unique<tavRescale::Editor> (processor, std::make_unique<DesignEditor> (processor),
                                                       productName, juce::Font (18.0f));
        host = std::make_unique<FakeHost> (*editor, FakeHost::Mode::follows);
        ASSERT_TRUE (pumpUntil ([this] { return surface().getSizeLogic().getCurrentPercent() == 100; }, 5000));
    }

    void TearDown() override
    {
        // The host goes first so it takes the editor out of its children while both still exist.
        // The settings file is deleted last so a percent saved here does not reach the next test.
        host.reset();
        editor.reset();
        settingsFile().deleteFile();
    }

    Surface& surface() { return editor->getSurface(); }

    // Waits for the fade-in to end, so callers act on a box that is fully shown and modal. A
    // failing ASSERT returns from this helper only, not from the calling test.
    void openMenu()
    {
        surface().showSizeMenu();
        ASSERT_NE (surface().getMenuBox(), nullptr);
        ASSERT_TRUE (pumpUntil ([this] { return surface().getMenuState() == Surface::MenuState::open; }, 3000));
    }

    // Returns null when the menu lists no row for that percent. Callers dereference the result, so
    // they must ask only for percents the menu lists.
    Surface::Row* row (int percent)
    {
        for (auto& r : surface().getMenu()->getRows())
            if (r->getPercent() == percent)
                return r.get();

        return nullptr;
    }

    TestProcessor processor;
    std::unique_ptr<tavRescale::Editor> editor;
    std::unique_ptr<FakeHost> host;
};

// Paints the component and its children into a transparent image of its own size, so drawn colours
// can be read without a window. x and y are relative to the component.
juce::Colour pixelOf (juce::Component& component, int x, int y)
{
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image.getPixelAt (x, y);
}
} // namespace

TEST_F (RescaleMenu, ListsTheSizesAboveTheButtonInsideTheContent)
{
    surface().showSizeMenu();
    auto* box = surface().getMenuBox();
    auto* menu = surface().getMenu();
    ASSERT_NE (box, nullptr);
    ASSERT_NE (menu, nullptr);

    // The box is a child of the content editor, so it takes the content's scaling instead of being
    // sized separately for each percent.
    EXPECT_EQ (box->getParentComponent(), &editor->getContentEditor()) << "scaled with the content";
    EXPECT_EQ (menu->getParentComponent(), box);

    juce::StringArray names;
    for (auto& r : menu->getRows())
        names.add (r->getName());
    EXPECT_EQ (names.joinIntoString (" "), "75% 100% 150% 200%");

    // There are four rows of 32 px, with 4 px above the first row and 4 px below the last. That
    // gives 4 * 32 + 8 = 136, and rows start at y 4, 36, 68 and 100. The box is placed at x 860 -
    // 4 - 80 = 776 and y 384 - 8 - 136 = 240.
    EXPECT_EQ (menu->getBounds(), juce::Rectangle<int> (0, 0, 80, 4 * 32 + 8)) << "the box has no border";
    for (size_t i = 0; i < menu->getRows().size(); ++i)
        EXPECT_EQ (menu->getRows()[i]->getBounds(), juce::Rectangle<int> (0, 4 + 32 * (int) i, 80, 32));

    // Right edge 4 px left of the button at x 860, bottom 8 px above the content's bottom.
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (776, 384 - 136 - 8, 80, 136));

    // Only the row for the current 100 % is selected, and the test screen has room for every
    // listed percent.
    for (auto& r : menu->getRows())
    {
        EXPECT_EQ (r->isSelected(), r->getPercent() == 100) << r->getName();
        EXPECT_TRUE (r->isEnabled()) << r->getName() << " fits the test screen";
    }

    EXPECT_TRUE (box->isCurrentlyModal (false));
    EXPECT_TRUE (surface().getResizeButton().isMenuOpen());
}

// Each fade is timed from the call that starts it. The 240 ms bound leaves 10 ms under a quarter
// second for timer steps.
TEST_F (RescaleMenu, FadesInAndOutOverAQuarterSecond)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    surface().showSizeMenu();
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::fadingIn);
    EXPECT_EQ (surface().getMenuBox()->getAlpha(), 0.0f);

    ASSERT_TRUE (pumpUntil ([this] { return surface().getMenuState() == Surface::MenuState::open; }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 240.0);
    EXPECT_EQ (surface().getMenuBox()->getAlpha(), 1.0f);

    auto* box = surface().getMenuBox();
    // A keyPressed that returns false lets JUCE offer the key to other components. Escape is
    // consumed and starts the fade-out at once.
    EXPECT_FALSE (box->keyPressed (juce::KeyPress ('a'))) << "other keys pass";
    EXPECT_TRUE (box->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::fadingOut);
    EXPECT_TRUE (box->isVisible()) << "visible until the fade ends";
    EXPECT_FALSE (surface().getResizeButton().isMenuOpen());

    const auto closing = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (pumpUntil ([this] { return surface().getMenuBox() == nullptr; }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - closing, 240.0);
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::closed);
    // Once the box is deleted, no component is left modal.
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (RescaleMenu, AClickElsewhereFadesItOut)
{
    openMenu();
    // JUCE calls inputAttemptWhenModal when a click lands outside the modal box; calling it
    // directly simulates such a click.
    surface().getMenuBox()->inputAttemptWhenModal();
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::fadingOut);
    EXPECT_TRUE (pumpUntil ([this] { return surface().getMenuBox() == nullptr; }, 3000));
}

TEST_F (RescaleMenu, TheButtonDuringTheFadeOutBringsTheSameMenuBackFromItsCurrentAlpha)
{
    openMenu();
    auto* box = surface().getMenuBox();
    auto* menu = surface().getMenu();

    // Counted ticks from here, so the fade stands where the test leaves it.
    surface().getResizeButton().onClick();
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::fadingOut);
    // With the timer stopped, one manual tick after 40 ms moves the fade a single step, so alpha
    // lies strictly between 0 and 1.
    surface().stopTimer();
    juce::Thread::sleep (40);
    surface().timerCallback();
    const auto alpha = box->getAlpha();
    ASSERT_GT (alpha, 0.0f);
    ASSERT_LT (alpha, 1.0f);

    // A second click reverses the same box and menu from the alpha they have, instead of building
    // new ones starting at 0.
    surface().getResizeButton().onClick();
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::fadingIn);
    EXPECT_EQ (surface().getMenuBox(), box);
    EXPECT_EQ (surface().getMenu(), menu);
    EXPECT_EQ (box->getAlpha(), alpha);

    ASSERT_TRUE (pumpUntil ([this] { return surface().getMenuState() == Surface::MenuState::open; }, 3000));
    EXPECT_EQ (surface().getMenuBox(), box);
    // The box pointer and the modal state survive the moment the first fade-out would have
    // finished.
    EXPECT_TRUE (box->isCurrentlyModal (false)) << "the posted close of the first fade-out is ignored";
}

TEST_F (RescaleMenu, APickedRowIsShownSavedAndMarkedNextTime)
{
    openMenu();
    row (150)->triggerClick();

    // The picked percent is saved under the settings name. The editor then takes 896 * 150 / 100 =
    // 1344 px of width, because the host follows the request.
    ASSERT_TRUE (pumpUntil ([] { return tavRescale::readStoredPercent (settingsName) == 150; }, 5000));
    EXPECT_EQ (editor->getWidth(), 1344);
    EXPECT_EQ (surface().getSizeLogic().getChosenPercent(), 150);
    ASSERT_TRUE (pumpUntil ([this] { return surface().getMenuBox() == nullptr; }, 3000));

    // When the menu is reopened, the new selection comes from the chosen percent, not from 100.
    openMenu();
    EXPECT_TRUE (row (150)->isSelected());
    EXPECT_FALSE (row (100)->isSelected());
}

TEST_F (RescaleMenu, DoesNotOpenWhileASizeIsPending)
{
    // Right after this call, the new size has not been confirmed yet. In that state showSizeMenu
    // is expected to create no box and to leave the state closed.
    surface().applyScalePercent (150, true);
    surface().showSizeMenu();
    EXPECT_EQ (surface().getMenuBox(), nullptr);
    EXPECT_EQ (surface().getMenuState(), Surface::MenuState::closed);
}

TEST_F (RescaleMenu, TheSelectedRowCarriesAMarker)
{
    openMenu();
    const juce::Colour marker (0xffd366ac);

    // The selected row shows the marker colour at two points near its left edge but not at x 13 on
    // the same line. The unselected 150 % row has no marker at that spot.
    EXPECT_EQ (pixelOf (*row (100), 10, 16), marker);
    EXPECT_EQ (pixelOf (*row (100), 11, 9), marker);
    EXPECT_NE (pixelOf (*row (100), 13, 16), marker);
    EXPECT_NE (pixelOf (*row (150), 10, 16), marker);
}

TEST (RescaleMenuRow, LightsUpOverAQuarterSecondWhileHoveredAndFadesBack)
{
    // A row built alone, outside any menu, takes its name from its percent. Hovering raises its
    // level to 1 in no less than 240 ms, and leaving brings the level back to 0.
    Surface::Row row (150, juce::Font (18.0f), true, false);
    row.setBounds (0, 0, 80, 32);
    EXPECT_EQ (row.getName(), "150%");
    EXPECT_EQ (pixelOf (row, 40, 2).getAlpha(), 0) << "no plate while not hovered";

    const auto start = juce::Time::getMillisecondCounterHiRes();
    row.mouseEnter (mouseEventOn (row));
    ASSERT_TRUE (pumpUntil ([&] { return row.getHoverLevel() == 1.0f; }, 3000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 240.0);
    // At full hover the plate fills the bottom corners but leaves the top-left pixel clear.
    EXPECT_EQ (pixelOf (row, 40, 30), juce::Colour (0xff4c4c4c));
    EXPECT_EQ (pixelOf (row, 78, 30), juce::Colour (0xff4c4c4c)) << "square bottom corners";
    EXPECT_EQ (pixelOf (row, 0, 0).getAlpha(), 0) << "round top corners";

    row.mouseExit (mouseEventOn (row));
    EXPECT_TRUE (pumpUntil ([&] { return row.getHoverLevel() == 0.0f; }, 3000));
}
} // namespace RescaleMenuTest
