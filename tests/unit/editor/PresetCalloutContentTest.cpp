/*
 * Tests PresetCalloutContent directly with hand-built rows. Calls logs each callback it fires, and
 * an optional shared section map records open and closed headers. The checks cover height from the
 * visible rows, collapsing, initial selection and scroll, which callbacks a row click fires, how
 * the factory sync notice is laid out, and drawing of the current row.
 */
#include "editor/presets/PresetCalloutContent.h"
#include "processor/presets/FactoryPresetSync.h"

#include <gtest/gtest.h>

namespace
{
// The preset label is the key after its last slash.
PresetBrowserRow header (const juce::String& name) { return { PresetBrowserRow::header, name, name.toUpperCase(), false }; }
PresetBrowserRow preset (const juce::String& key, bool current = false)
{
    return { PresetBrowserRow::preset, key, key.fromLastOccurrenceOf ("/", false, false), current };
}

// A section of count presets, then the separator and the two action rows.
std::vector<PresetBrowserRow> rowsWith (int count, int currentIndex = -1)
{
    // rowsWith (count) always yields count + 4 rows: the header, the presets, and the three action
    // rows.
    std::vector<PresetBrowserRow> rows { header ("Factory") };
    for (int i = 0; i < count; ++i)
        rows.push_back (preset ("Factory/P" + juce::String (i), i == currentIndex));
    rows.push_back ({ PresetBrowserRow::separator, {}, {}, false });
    rows.push_back ({ PresetBrowserRow::savePreset, {}, {}, false });
    rows.push_back ({ PresetBrowserRow::deleteCurrentPreset, {}, {}, false });
    return rows;
}

// Each callback appends a line to the log, so a test compares the exact order of calls made.
struct Calls
{
    juce::StringArray log;

    PresetCalloutContent make (std::vector<PresetBrowserRow> rows, bool deleteEnabled,
                               std::shared_ptr<PresetSectionOpenMap> sections)
    {
        // The arguments are the rows, then pick, save and delete, then whether delete is enabled,
        // the section map (possibly null) and the close callback.
        return { std::move (rows),
                 [this] (const juce::String& key) { log.add ("pick " + key); },
                 [this] { log.add ("save"); },
                 [this] { log.add ("delete"); },
                 deleteEnabled, std::move (sections),
                 [this] { log.add ("close"); } };
    }
};

// A single click at the component's origin, stamped with the current time.
juce::MouseEvent clickOn (juce::Component& component)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys(), 0.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &component, &component, now, {}, now, 1, false };
}
} // namespace

TEST (PresetCalloutContent, HeightFollowsTheVisibleRowsUpToEleven)
{
    // 26 presets make 30 rows, capped at eleven for 316. One preset makes 5 rows for 5 × 28 + 8 =
    // 148.
    for (const auto& [presets, height] : { std::pair { 26, 316 }, std::pair { 1, 148 } })
    {
        Calls calls;
        auto content = calls.make (rowsWith (presets), false, std::make_shared<PresetSectionOpenMap>());
        EXPECT_EQ (content.getHeight(), height) << presets + 4 << " rows";
    }
}

TEST (PresetCalloutContent, CollapsingASectionHidesItsPresetsAndShrinks)
{
    Calls calls;
    const auto sections = std::make_shared<PresetSectionOpenMap>();
    auto content = calls.make (rowsWith (20), false, sections);
    // Building the content adds each header to the map as open.
    EXPECT_TRUE (sections->at ("Factory")) << "a section enters the map as open";

    content.listBoxItemClicked (0, clickOn (content));
    EXPECT_FALSE (sections->at ("Factory"));
    // Only the header and the three action rows remain, so the height is 4 × 28 + 8 = 120.
    EXPECT_EQ (content.getNumRows(), 4);
    EXPECT_EQ (content.getHeight(), 4 * 28 + 8);
    EXPECT_TRUE (calls.log.isEmpty()) << "a header neither picks nor closes";

    content.listBoxItemClicked (0, clickOn (content));
    EXPECT_EQ (content.getNumRows(), 24);
}

TEST (PresetCalloutContent, ACurrentPresetFarDownIsSelectedAsTheSecondRow)
{
    Calls calls;
    // The current preset at index 15 sits at row 16, after the header. The view scrolls to (16 −
    // 1) × 28 = 420, so one row shows above it.
    auto content = calls.make (rowsWith (26, 15), false, nullptr);
    content.setSize (300, content.getHeight());

    EXPECT_EQ (content.getList().getSelectedRow(), 16);
    EXPECT_EQ (content.getList().getViewport()->getViewPositionY(), 15 * 28);
}

TEST (PresetCalloutContent, RowClicksRunTheirCallbacksThenClose)
{
    struct Case
    {
        int row;   // in rowsWith (2): header, two presets, separator, save, delete
        bool deleteEnabled;
        juce::StringArray expected;
    };

    // The separator at row 3 and the out-of-range row 17 do nothing. A disabled delete row still
    // closes the browser.
    const Case cases[] {
        { 1, false, { "pick Factory/P0", "close" } },
        { 3, false, {} },
        { 4, false, { "save", "close" } },
        { 5, true, { "delete", "close" } },
        { 5, false, { "close" } },
        { 17, true, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.row);
        Calls calls;
        auto content = calls.make (rowsWith (2), c.deleteEnabled, nullptr);
        content.listBoxItemClicked (c.row, clickOn (content));
        EXPECT_EQ (calls.log, c.expected);
    }
}

TEST (PresetCalloutContent, TheSyncNoticeTakesAtMostHalfTheInnerHeight)
{
    Calls calls;
    auto content = calls.make (rowsWith (2), false, nullptr);
    const auto height = content.getHeight();

    // The flag is read while the content lays out on setSize. It is reset straight after so that
    // it does not affect later tests.
    factoryPresetSyncFailed = true;
    content.setSize (120, height);   // narrow: the notice wraps to many lines
    factoryPresetSyncFailed = false;

    const auto noticeHeight = content.getNotice().getHeight();
    EXPECT_TRUE (content.getNotice().isVisible());
    EXPECT_GT (noticeHeight, 0);
    // The inner height is the total less the two 4-pixel margins, and the notice gets at most half
    // of it. The list fills the rest, from 4 below the notice down to the bottom margin.
    EXPECT_LE (noticeHeight, (height - 8) / 2);
    EXPECT_EQ (content.getList().getY(), noticeHeight + 4);
    EXPECT_EQ (content.getList().getBottom(), height - 4);
    EXPECT_EQ (content.getHeight(), height) << "the browser does not grow for the notice";
}

TEST (PresetCalloutContent, CurrentPresetRowIsDrawnDark)
{
    Calls calls;
    auto content = calls.make (rowsWith (2, 0), true, nullptr);
    juce::Image image (juce::Image::ARGB, 300, 28, true);
    juce::Graphics g (image);

    // Row 1 is P0, the current preset. A pixel near its right edge is checked for the dark fill,
    // and the top row of the image stays transparent.
    content.paintListBoxItem (1, g, 300, 28, true);

    EXPECT_EQ (image.getPixelAt (290, 14).getARGB(), 0xFF1C1C1Cu);
    EXPECT_EQ (image.getPixelAt (290, 0).getAlpha(), 0) << "a 2-pixel margin above the row";
}
