/*
 * Drives a real focused editor through the preset browser call-out box. The tests cover its rows
 * and placement, collapsing sections that stay collapsed across reopenings, picking a preset, the
 * brief lockout after a toggle-close, and closing it from the state menu or another thread. The
 * access object opens, closes and inspects the boxes, and pumping the message loop lets their
 * asynchronous dismissal finish.
 */
#include "PresetEditorFixture.h"

#include <thread>

namespace
{
// The factory section as shown: its header, Default pinned first, then the shipped presets in
// natural order.
const std::vector<juce::String> factoryRows { "FACTORY", "Default", "Drum Parallel", "Large Kick", "Overhead Heaven",
                                              "Pump That Room", "That Bass Juice", "Vintage Bass Tone",
                                              "Vintage Overheads", "Vintage Snare", "Vintage Vox", "Vox Push" };

// Takes the first list by value, so it returns a new list with the second one appended.
std::vector<juce::String> concat (std::vector<juce::String> a, const std::vector<juce::String>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// Two user presets are saved, and one of them is named after a factory preset.
TEST_F (PresetEditor, BrowserOpensUnderTheTopBarWithSectionsAndTheCurrentPresetMarked)
{
    saveUserPreset ("Mine");
    saveUserPreset ("Default");   // hidden behind the factory preset of the same name
    auto access = openFocusedEditor();
    access.loadPresetByName ("Factory/Vintage Vox");

    access.showPresetBrowser();
    auto* box = access.presetBrowserBox();
    auto* content = browserContent (box);
    ASSERT_NE (content, nullptr);

    EXPECT_EQ (rowTexts (content->getVisibleRows()),
               concat (factoryRows, { "USER", "Mine", "---", "Save Preset", "Delete Current Preset" }));

    const auto& rows = content->getVisibleRows();
    const auto current = currentPresetRow (rows);
    ASSERT_GE (current, 0);
    EXPECT_EQ (rows[(size_t) current].key, "Factory/Vintage Vox");
    // The current preset's row is also the list's selected row.
    EXPECT_EQ (content->getList().getSelectedRow(), current);

    // 17 rows: eleven show, plus the 4-pixel margins; as wide as "<", display and ">" together.
    const auto& prev = access.prevPresetButton();
    const auto& next = access.nextPresetButton();
    // There are 17 rows, which exceeds the cap of eleven, so the height is 11 × 28 + 8. The box
    // starts 6 pixels below the display and spans from the left edge of "<" to the right edge of
    // ">".
    const juce::Rectangle<int> expected (prev.getX(), access.presetDisplay().getBottom() + 6,
                                         next.getRight() - prev.getX(), 11 * 28 + 8);
    EXPECT_EQ (box->getBounds(), expected);
    EXPECT_EQ (box->getParentComponent(), editor.get());
    // The display keeps a hover-lock property while the browser is open, and closing clears it.
    EXPECT_TRUE (access.presetDisplay().getProperties()["menuHoverLock"]);

    access.closePresetBrowser();
    EXPECT_EQ (access.presetBrowserBox(), nullptr);
    EXPECT_FALSE (access.presetDisplay().getProperties()["menuHoverLock"]);
}

TEST_F (PresetEditor, ACollapsedSectionStaysCollapsedWhenTheBrowserOpensAgain)
{
    saveUserPreset ("Mine");
    auto access = openFocusedEditor();

    access.showPresetBrowser();
    auto* content = browserContent (access.presetBrowserBox());
    ASSERT_NE (content, nullptr);

    // Clicking row 0 collapses Factory, leaving 6 rows, so the content shrinks to 6 × 28 + 8 =
    // 176.
    content->listBoxItemClicked (0, clickOn (*content));   // the FACTORY header
    const std::vector<juce::String> collapsed { "FACTORY", "USER", "Mine", "---", "Save Preset", "Delete Current Preset" };
    EXPECT_EQ (rowTexts (content->getVisibleRows()), collapsed);
    EXPECT_EQ (content->getHeight(), 6 * 28 + 8) << "the browser shrinks to its rows";
    EXPECT_FALSE (access.browserSections()["Factory"]);

    juce::Component::SafePointer<juce::CallOutBox> firstBox (access.presetBrowserBox());
    access.closePresetBrowser();
    // The box is deleted asynchronously, so the test waits for it to go before reopening.
    ASSERT_TRUE (pumpUntil ([&] { return firstBox == nullptr; }));

    access.showPresetBrowser();
    auto* reopened = browserContent (access.presetBrowserBox());
    ASSERT_NE (reopened, nullptr);
    // The reopened content reads the same section map, so Factory is still collapsed and the box
    // keeps its smaller height.
    EXPECT_EQ (rowTexts (reopened->getVisibleRows()), collapsed);
    EXPECT_EQ (access.presetBrowserBox()->getHeight(), 6 * 28 + 8);

    reopened->listBoxItemClicked (0, clickOn (*reopened));
    EXPECT_EQ (rowTexts (reopened->getVisibleRows()),
               concat (factoryRows, { "USER", "Mine", "---", "Save Preset", "Delete Current Preset" }));
}

// The box is dismissed asynchronously, so its content may outlive the editor: a section toggled
// then still works, on a map the content shares rather than borrows from the editor.
TEST_F (PresetEditor, ABrowserThatOutlivesItsEditorStillTogglesItsSections)
{
    auto access = openFocusedEditor();
    access.showPresetBrowser();
    juce::Component::SafePointer<juce::CallOutBox> box (access.presetBrowserBox());
    juce::Component::SafePointer<PresetCalloutContent> content (browserContent (box));
    ASSERT_NE (content, nullptr);

    // The count is taken while everything is open, to compare against once the editor is gone.
    const auto shownRows = content->getNumRows();

    closeEditor();
    ASSERT_NE (content, nullptr) << "the content lives on until the box goes";

    content->listBoxItemClicked (0, clickOn (*content));   // the FACTORY header
    // Collapsing Factory hides its 11 presets, Default and the ten shipped ones.
    EXPECT_EQ (content->getNumRows(), shownRows - 11);
    content->listBoxItemClicked (0, clickOn (*content));
    EXPECT_EQ (content->getNumRows(), shownRows);

    EXPECT_TRUE (pumpUntil ([&] { return box == nullptr; }));
}

TEST_F (PresetEditor, PickingAPresetLoadsItAndClosesTheBrowser)
{
    auto access = openFocusedEditor();
    access.showPresetBrowser();
    auto* content = browserContent (access.presetBrowserBox());
    ASSERT_NE (content, nullptr);

    // Row 0 is the FACTORY header and row 1 is Default, so row 2 is Drum Parallel.
    content->listBoxItemClicked (2, clickOn (*content));   // "Drum Parallel"

    // The pick loads into slot 0 and closes the browser at once.
    EXPECT_EQ (processor->getSlotPresetKey (0), "Factory/Drum Parallel");
    EXPECT_EQ (access.presetBrowserBox(), nullptr);
}

TEST_F (PresetEditor, ASecondRequestClosesTheBrowserAndLocksItOutBriefly)
{
    auto access = openFocusedEditor();

    access.showPresetBrowser();
    ASSERT_NE (access.presetBrowserBox(), nullptr);
    // A second request while open closes the browser. The third request falls inside the lockout
    // and opens nothing.
    access.showPresetBrowser();
    EXPECT_EQ (access.presetBrowserBox(), nullptr);
    access.showPresetBrowser();
    EXPECT_EQ (access.presetBrowserBox(), nullptr) << "within 220 ms of a toggle-close";

    // Pumping 300 ms outlasts the lockout, so the next request opens the browser again.
    pump (300);
    access.showPresetBrowser();
    EXPECT_NE (access.presetBrowserBox(), nullptr);
}

TEST_F (PresetEditor, DeleteRowOfAFactoryPresetOnlyClosesTheBrowser)
{
    auto access = openFocusedEditor();
    access.loadPresetByName ("Factory/Vox Push");
    access.showPresetBrowser();
    auto* content = browserContent (access.presetBrowserBox());
    ASSERT_NE (content, nullptr);

    // The last row is Delete Current Preset. A factory preset is loaded, so the click only closes
    // the browser.
    const auto lastRow = (int) content->getVisibleRows().size() - 1;
    content->listBoxItemClicked (lastRow, clickOn (*content));

    EXPECT_EQ (access.presetBrowserBox(), nullptr);
    // Pumping gives an asynchronous dialog time to appear before the check.
    pump (100);
    EXPECT_TRUE (findInEditor<TavDialog::TavModalContent>().empty()) << "no delete dialog";
    EXPECT_TRUE (library().resolvePresetFile ("Factory/Vox Push").existsAsFile());
}

TEST_F (PresetEditor, TheStateMenuClosesAnOpenBrowserAtOnce)
{
    auto access = openFocusedEditor();
    access.showPresetBrowser();
    juce::Component::SafePointer<juce::CallOutBox> browser (access.presetBrowserBox());
    ASSERT_NE (browser, nullptr);

    // Opening the state menu removes the browser from the editor at once, without waiting for it
    // to fade.
    access.showStateMenu (0);

    EXPECT_EQ (access.presetBrowserBox(), nullptr);
    EXPECT_NE (access.stateMenuBox(), nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return browser == nullptr; })) << "dismissed without a fade";
}

TEST_F (PresetEditor, ClosingFromAnotherThreadHandsTheCloseToTheMessageThread)
{
    auto access = openFocusedEditor();

    // Index 0 pairs the browser's getter, opener and closer, and index 1 does the same for the
    // state menu.
    const std::function<juce::CallOutBox*()> boxes[] { [&] { return access.presetBrowserBox(); },
                                                       [&] { return access.stateMenuBox(); } };
    const std::function<void()> opens[] { [&] { access.showPresetBrowser(); }, [&] { access.showStateMenu (0); } };
    const std::function<void()> closes[] { [&] { access.closePresetBrowser(); }, [&] { access.closeStateMenu(); } };

    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (i);
        opens[i]();
        ASSERT_NE (boxes[i](), nullptr);

        // The close runs and joins on a worker thread. The box stays until the message loop is
        // pumped, because the close only takes effect there.
        std::thread worker (closes[i]);
        worker.join();
        EXPECT_NE (boxes[i](), nullptr) << "nothing is touched off the message thread";
        EXPECT_TRUE (pumpUntil ([&] { return boxes[i]() == nullptr; }));
    }
}
