#include "KitTestSupport.h"

#include "kit/widgets/HoverListBox.h"

#include <gtest/gtest.h>

namespace
{
struct RowsModel : juce::ListBoxModel
{
    explicit RowsModel (int count) : rows (count) {}
    int getNumRows() override { return rows; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    int rows;
};

constexpr int rowHeight = 20;

// A list of 200 x 100 pixels (five visible rows) on the desktop, so events arrive as from a mouse.
template <typename List = HoverListBox>
struct ListOnDesktop
{
    explicit ListOnDesktop (int rows) : model (rows)
    {
        list.setRowHeight (rowHeight);
        list.setBounds (0, 0, 200, 100);
        list.updateContent();
        list.addToDesktop (0);
        list.setVisible (true);
        list.toFront (false);
    }

    ~ListOnDesktop() { list.removeFromDesktop(); }

    void moveMouseTo (juce::Point<float> position)
    {
        list.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, {},
                                          juce::MouseInputSource::defaultPressure,
                                          juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    // Scrolls by one wheel event at the position; returns the view's new top.
    int wheelAt (juce::Point<float> position, float deltaY, bool smooth)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        wheel.isSmooth = smooth;
        list.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position,
                                          juce::Time::currentTimeMillis(), wheel);
        kitTest::pumpMessages();
        return list.getViewport()->getViewPositionY();
    }

    RowsModel model;
    List list { "list", &model };
};

juce::MouseWheelDetails wheelDown (bool smooth)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -0.5f;
    wheel.isSmooth = smooth;
    return wheel;
}
} // namespace

TEST (HoverListBox, HoverRowFollowsThePointer)
{
    RowsModel model (3);
    HoverListBox list ("list", &model);
    list.setRowHeight (rowHeight);
    list.setBounds (0, 0, 200, 100);
    list.updateContent();

    struct Case { float x, y; int row; };

    for (const auto c : { Case { 10, 5, 0 }, Case { 10, 45, 2 }, Case { 10, 25, 1 },
                          Case { 10, 65, -1 },    // below the last row
                          Case { 200, 25, -1 },   // right of the list
                          Case { 199, 25, 1 } })
    {
        list.mouseMove (kitTest::mouseEvent (list, {}, { c.x, c.y }));
        EXPECT_EQ (list.getHoverRow(), c.row) << c.x << ", " << c.y;
    }

    list.mouseExit (kitTest::mouseEvent (list, {}, { -1.0f, -1.0f }));
    EXPECT_EQ (list.getHoverRow(), -1);
}

TEST (HoverListBox, HoverRowCountsTheScrolledRows)
{
    RowsModel model (20);
    HoverListBox list ("list", &model);
    list.setRowHeight (rowHeight);
    list.setBounds (0, 0, 200, 100);
    list.updateContent();
    list.getViewport()->setViewPosition (0, 3 * rowHeight);

    list.mouseDrag (kitTest::mouseEvent (list, kitTest::leftButton, { 10.0f, 25.0f }));
    EXPECT_EQ (list.getHoverRow(), 4);
}

TEST (HoverListBox, EventsOnRowComponentsMoveTheHover)
{
    ListOnDesktop<> desktop (20);
    // A row, not the list, is under the mouse.
    ASSERT_TRUE (desktop.list.getViewport()->getViewedComponent()->isParentOf (desktop.list.getComponentAt (10, 45)));

    desktop.moveMouseTo ({ 10.0f, 45.0f });
    EXPECT_EQ (desktop.list.getHoverRow(), 2);

    desktop.moveMouseTo ({ 10.0f, 85.0f });
    EXPECT_EQ (desktop.list.getHoverRow(), 4);
}

// One notch scrolls the list once, as far as a plain JUCE list scrolls its rows: over a row and
// over the list's own border alike, from a mouse wheel or a trackpad, down and back up.
TEST (HoverListBox, OneWheelNotchScrollsAsFarAsAPlainList)
{
    constexpr float notch = -0.5f;
    constexpr int border = 4;
    const juce::Point<float> overRow { 10.0f, 45.0f }, overBorder { 10.0f, 2.0f };

    ListOnDesktop<juce::ListBox> plain (20);
    plain.list.setOutlineThickness (border);
    const auto plainDistance = plain.wheelAt (overRow, notch, false);
    ASSERT_GT (plainDistance, 0);

    struct Case { const char* where; juce::Point<float> position; bool smooth; };

    for (const auto c : { Case { "row", overRow, false }, Case { "row, trackpad", overRow, true },
                          Case { "border", overBorder, false }, Case { "border, trackpad", overBorder, true } })
    {
        ListOnDesktop<> desktop (20);
        desktop.list.setOutlineThickness (border);
        ASSERT_TRUE (desktop.list.getVerticalScrollBar().isVisible());
        ASSERT_EQ (desktop.list.getViewport()->getViewedComponent()->isParentOf (desktop.list.getComponentAt (c.position.toInt())),
                   c.position == overRow);

        EXPECT_EQ (desktop.wheelAt (c.position, notch, c.smooth), plainDistance) << c.where;
        EXPECT_EQ (desktop.wheelAt (c.position, -notch, c.smooth), 0) << c.where;
    }
}

// The rows' events reach the list as their mouse listener too; only the list's own are its to use.
TEST (HoverListBox, WheelEventsFromTheRowsAreLeftToTheViewport)
{
    ListOnDesktop<> desktop (20);
    auto& list = desktop.list;
    auto* row = list.getComponentAt (10, 25);
    ASSERT_TRUE (list.getViewport()->getViewedComponent()->isParentOf (row));
    const auto overRow = kitTest::mouseEvent (*row, {}, { 10.0f, 5.0f });

    for (const auto smooth : { true, false })
    {
        list.mouseWheelMove (overRow, wheelDown (smooth));
        kitTest::pumpMessages();
        EXPECT_EQ (list.getViewport()->getViewPositionY(), 0) << smooth;
    }

    list.mouseWheelMove (kitTest::mouseEvent (list, {}, { 10.0f, 5.0f }), wheelDown (false));
    kitTest::pumpMessages();
    EXPECT_GT (list.getViewport()->getViewPositionY(), 0);
}
