/*
 * Tests OverlayStack's ownership of dialog hosts. add takes ownership and returns the raw pointer,
 * markClosed only updates which host is current and how many are open, and remove is what deletes
 * a host. The second argument marks calls made while closing: such an add neither becomes current
 * nor counts as open, and such a close leaves both unchanged. Stray, repeated or null calls must
 * leave the counts consistent, and the stack deletes whatever it still holds when destroyed.
 */
#include "editor/overlays/OverlayStack.h"

#include <gtest/gtest.h>

namespace
{
// A dialog host that reports its deletion.
struct CountedHost : juce::Component
{
    // Deletions are counted through a shared int, so a test can tell whether a host has been
    // destroyed.
    explicit CountedHost (int& deletedCount) : deleted (deletedCount) {}
    ~CountedHost() override { ++deleted; }
    int& deleted;
};
} // namespace

TEST (OverlayStack, ClosingTheNewerDialogMakesTheOlderCurrentAgain)
{
    int deleted = 0;
    OverlayStack stack;
    auto* older = stack.add (std::make_unique<CountedHost> (deleted), false);
    auto* newer = stack.add (std::make_unique<CountedHost> (deleted), false);
    EXPECT_EQ (stack.current(), newer);
    EXPECT_EQ (stack.openCount(), 2);

    // After the close the newer host is no longer current or counted, but it is still owned and
    // alive until remove.
    stack.markClosed (newer, false);
    EXPECT_EQ (stack.current(), older);
    EXPECT_EQ (stack.openCount(), 1);
    EXPECT_EQ (deleted, 0);   // still owned until removed, after the editor has re-laid its layers
    stack.remove (newer);
    EXPECT_EQ (deleted, 1);
    EXPECT_EQ (stack.size(), 1u);

    stack.markClosed (older, false);
    stack.remove (older);
    EXPECT_EQ (stack.current(), nullptr);
    EXPECT_EQ (stack.openCount(), 0);
    EXPECT_EQ (deleted, 2);
}

TEST (OverlayStack, ClosingTheOlderDialogFirstLeavesTheNewerCurrent)
{
    int deleted = 0;
    OverlayStack stack;
    auto* older = stack.add (std::make_unique<CountedHost> (deleted), false);
    auto* newer = stack.add (std::make_unique<CountedHost> (deleted), false);

    stack.markClosed (older, false);
    stack.remove (older);
    EXPECT_EQ (stack.current(), newer);
    EXPECT_EQ (stack.openCount(), 1);
    EXPECT_EQ (deleted, 1);
}

TEST (OverlayStack, TheCountNeverDropsBelowZero)
{
    int deleted = 0;
    OverlayStack stack;
    auto* host = stack.add (std::make_unique<CountedHost> (deleted), false);

    // A second close, an unowned component and nullptr are each expected to leave the open count
    // at 0.
    stack.markClosed (host, false);
    stack.markClosed (host, false);   // closed twice
    juce::Component stranger;
    stack.markClosed (&stranger, false);
    stack.markClosed (nullptr, false);
    EXPECT_EQ (stack.openCount(), 0);

    // Removing something the stack does not own, or null, must delete nothing; adding null must
    // return null and add no entry.
    stack.remove (&stranger);
    stack.remove (nullptr);
    EXPECT_EQ (stack.size(), 1u);
    EXPECT_EQ (stack.add (nullptr, false), nullptr);
    EXPECT_EQ (stack.size(), 1u);
}

TEST (OverlayStack, WhileClosingItOnlyTakesAndDeletes)
{
    int deleted = 0;
    {
        OverlayStack stack;
        auto* host = stack.add (std::make_unique<CountedHost> (deleted), false);
        // Added while closing: owned, but neither current nor counted as open.
        auto* late = stack.add (std::make_unique<CountedHost> (deleted), true);
        EXPECT_EQ (stack.current(), host);
        EXPECT_EQ (stack.openCount(), 1);

        // A close marked as happening while closing leaves the current host and the count as they
        // were.
        stack.markClosed (host, true);
        EXPECT_EQ (stack.current(), host);
        EXPECT_EQ (stack.openCount(), 1);
        stack.remove (late);
        EXPECT_EQ (deleted, 1);
    }
    // Leaving the scope destroys the stack, which deletes the remaining host.
    EXPECT_EQ (deleted, 2);   // whatever is left goes with the stack
}
