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

    void wheelAt (juce::Point<float> position, float deltaY, bool smooth)
    {
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        wheel.isSmooth = smooth;
        list.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, position,
                                          juce::Time::currentTimeMillis(), wheel);
        kitTest::pumpMessages();
    }

    RowsModel model;
    HoverListBox list { "list", &model };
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
    ListOnDesktop desktop (20);
    // A row, not the list, is under the mouse.
    ASSERT_TRUE (desktop.list.getViewport()->getViewedComponent()->isParentOf (desktop.list.getComponentAt (10, 45)));

    desktop.moveMouseTo ({ 10.0f, 45.0f });
    EXPECT_EQ (desktop.list.getHoverRow(), 2);

    desktop.moveMouseTo ({ 10.0f, 85.0f });
    EXPECT_EQ (desktop.list.getHoverRow(), 4);
}

TEST (HoverListBox, MouseWheelOverRowsScrollsTheList)
{
    ListOnDesktop desktop (20);
    ASSERT_TRUE (desktop.list.getVerticalScrollBar().isVisible());

    desktop.wheelAt ({ 10.0f, 45.0f }, -0.5f, false);
    const auto afterDown = desktop.list.getViewport()->getViewPositionY();
    EXPECT_GT (afterDown, 0);

    desktop.wheelAt ({ 10.0f, 45.0f }, 0.5f, false);
    EXPECT_LT (desktop.list.getViewport()->getViewPositionY(), afterDown);
}

TEST (HoverListBox, SmoothWheelOverRowsIsLeftToTheViewport)
{
    ListOnDesktop desktop (20);
    auto& list = desktop.list;
    auto* row = list.getComponentAt (10, 25);
    ASSERT_TRUE (list.getViewport()->getViewedComponent()->isParentOf (row));
    const auto overRow = kitTest::mouseEvent (*row, {}, { 10.0f, 5.0f });

    list.mouseWheelMove (overRow, wheelDown (true));
    kitTest::pumpMessages();
    EXPECT_EQ (list.getViewport()->getViewPositionY(), 0);

    list.mouseWheelMove (overRow, wheelDown (false));
    kitTest::pumpMessages();
    EXPECT_GT (list.getViewport()->getViewPositionY(), 0);

    // Over the list's own area a smooth wheel still goes to the scroll bar.
    const auto before = list.getViewport()->getViewPositionY();
    list.mouseWheelMove (kitTest::mouseEvent (list, {}, { 10.0f, 5.0f }), wheelDown (true));
    kitTest::pumpMessages();
    EXPECT_GT (list.getViewport()->getViewPositionY(), before);
}
