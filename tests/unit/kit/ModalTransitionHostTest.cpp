/*
 * Tests ModalTransitionHost, which holds one content component as child 0 and fades it together
 * with a black scrim, in on beginOpen and out on beginClose, then calls a completion. HostStack
 * stacks hosts over one 896 by 384 parent. open adds a host with a 200 by 100 content and starts
 * it, and openFully pumps messages until the content is fully opaque. The scrim is read from one
 * pixel of a host painted alone. The tests check that one host at a time paints the scrim, that it
 * changes hands without a dip, that a close completes once and that teardown order holds.
 */
#include "kit/dialogs/ModalTransitionHost.h"

#include "DialogTestSupport.h"
#include "KitTestSupport.h"

#include <gtest/gtest.h>

namespace ModalTransitionHostTest
{
using Tavrix::ui::ModalTransitionHost;
using namespace DialogTestSupport;

namespace
{
// Stacks hosts in one parent the size of the editor, as the editor's overlay stack does.
struct HostStack : public ::testing::Test
{
    HostStack() { parent.setSize (896, 384); }

    ModalTransitionHost& open()
    {
        auto content = std::make_unique<juce::Component>();
        content->setSize (200, 100);
        // The vector owns the hosts through unique_ptr, so references handed out stay valid when
        // it grows.
        auto& host = *hosts.emplace_back (std::make_unique<ModalTransitionHost> (std::move (content)));
        parent.addAndMakeVisible (host);
        // Each host covers the whole parent, so its scrim lies over everything beneath.
        host.setBounds (parent.getLocalBounds());
        host.beginOpen();
        return host;
    }

    ModalTransitionHost& openFully()
    {
        auto& host = open();
        EXPECT_TRUE (pumpUntil ([&] { return contentAlpha (host) >= 1.0f; }));
        return host;
    }

    static float contentAlpha (ModalTransitionHost& host) { return host.getChildComponent (0)->getAlpha(); }
    // Reads the alpha of pixel (3, 3) from the host painted on its own, without the hosts below
    // it.
    static int scrimAlpha (ModalTransitionHost& host) { return paintOnly (host).getPixelAt (3, 3).getAlpha(); }

    juce::Component parent;
    std::vector<std::unique_ptr<ModalTransitionHost>> hosts;
};
} // namespace

TEST_F (HostStack, OpensFromNothingToAScrimOf140OutOf255)
{
    auto content = std::make_unique<juce::Component>();
    ModalTransitionHost unopened (std::move (content));
    EXPECT_EQ (unopened.getChildComponent (0)->getAlpha(), 0.0f) << "a new host shows nothing";
    EXPECT_EQ (scrimAlpha (unopened), 0);

    auto& host = openFully();
    // 0.55 × 255 = 140.25, which rounds to 140.
    EXPECT_EQ (scrimAlpha (host), 140) << "0.55 of full black, rounded";
    EXPECT_EQ (paintOnly (host).getPixelAt (3, 3).getRed(), 0);
    EXPECT_TRUE (host.getWantsKeyboardFocus());
    EXPECT_FALSE (host.getMouseClickGrabsKeyboardFocus());
}

TEST_F (HostStack, SecondHostTakesTheScrimOverWithoutADip)
{
    auto& first = openFully();
    auto& second = open();

    // Opening the second host takes the scrim from the first at once.
    EXPECT_EQ (scrimAlpha (first), 0) << "only one host paints the scrim";

    int lowest = 255;
    // Records the lowest scrim level seen on every pump step of the second host's fade.
    pumpUntil ([&] {
        lowest = juce::jmin (lowest, scrimAlpha (second));
        return contentAlpha (second) >= 1.0f;
    });
    EXPECT_EQ (lowest, 140) << "the second host starts at the first one's level";
    EXPECT_EQ (scrimAlpha (first), 0);
}

TEST_F (HostStack, ClosingTheTopHostHandsTheScrimBackAtItsLevel)
{
    auto& first = openFully();
    auto& second = openFully();

    int completions = 0;
    // Closing the top host hands the scrim back to the first host at once, at full level.
    second.beginClose ([&] { ++completions; });
    EXPECT_EQ (scrimAlpha (first), 140);
    EXPECT_EQ (scrimAlpha (second), 0);
    EXPECT_FALSE (second.getChildComponent (0)->isEnabled()) << "a closing dialog takes no input";

    // ASSERT stops the test here if the completion never comes, so the later checks do not run on
    // a host still closing.
    ASSERT_TRUE (pumpUntil ([&] { return completions > 0; }));
    EXPECT_EQ (scrimAlpha (first), 140) << "the remaining host keeps the scrim without animating";
    EXPECT_EQ (contentAlpha (first), 1.0f);
}

TEST_F (HostStack, ClosingTheLastHostFadesTheScrimOutAndCompletesOnce)
{
    auto& host = openFully();

    int firstCompletions = 0, secondCompletions = 0;
    host.beginClose ([&] { ++firstCompletions; });
    // This second beginClose comes while the first close is under way.
    host.beginClose ([&] { ++secondCompletions; });

    ASSERT_TRUE (pumpUntil ([&] { return firstCompletions > 0; }));
    // Sixty more pumped messages give a late second completion time to show up.
    kitTest::pumpMessages (60);
    EXPECT_EQ (firstCompletions, 1);
    EXPECT_EQ (secondCompletions, 0) << "a second close drops its completion";
    EXPECT_EQ (scrimAlpha (host), 0);
    EXPECT_EQ (contentAlpha (host), 0.0f);
}

TEST_F (HostStack, ClosingWhileOpeningFadesFromTheCurrentAlpha)
{
    auto& host = open();
    ASSERT_TRUE (pumpUntil ([&] { return contentAlpha (host) > 0.0f; }));
    const auto alphaAtClose = contentAlpha (host);
    // The close has to begin mid-fade; if the first pumped step already reached full alpha,
    // nothing here can be measured.
    ASSERT_LT (alphaAtClose, 1.0f) << "the machine was too slow to catch the fade under way";

    bool done = false;
    float highest = 0.0f;
    host.beginClose ([&] { done = true; });
    pumpUntil ([&] {
        highest = juce::jmax (highest, contentAlpha (host));
        return done;
    });
    // The fade never rises above the alpha it had when closing began, so it does not jump back up
    // to full.
    EXPECT_LE (highest, alphaAtClose);
    EXPECT_EQ (contentAlpha (host), 0.0f);
}

TEST_F (HostStack, CompletionMayDeleteTheHost)
{
    auto& host = openFully();
    auto* raw = &host;
    bool deleted = false;
    // The completion removes the host from its parent and destroys it through hosts.clear(), so
    // raw is the only handle left to it.
    host.beginClose ([&] {
        parent.removeChildComponent (raw);
        hosts.clear();
        deleted = true;
    });
    ASSERT_TRUE (pumpUntil ([&] { return deleted; }));
    // The message loop runs on after the host is gone.
    kitTest::pumpMessages (50);
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TEST (ModalTransitionHost, DropsItsLookAndFeelBeforeDeletingTheContentThatOwnsIt)
{
    struct ContentWithLook : public juce::Component
    {
        ~ContentWithLook() override
        {
            // When the content is destroyed, the flag records whether its parent host still used
            // the look that the content owns.
            hostStillUsedIt = getParentComponent() != nullptr && &getParentComponent()->getLookAndFeel() == &look;
        }

        juce::LookAndFeel_V4 look;
        bool& hostStillUsedIt;
        explicit ContentWithLook (bool& flag) : hostStillUsedIt (flag) {}
    };

    // Starting at true makes the test fail if the content's destructor never runs.
    bool hostStillUsedIt = true;
    auto content = std::make_unique<ContentWithLook> (hostStillUsedIt);
    // The reference is taken before the move, because content is empty afterwards.
    auto& look = content->look;
    {
        ModalTransitionHost host (std::move (content));
        host.setLookAndFeel (&look);
    }
    EXPECT_FALSE (hostStillUsedIt);
}
} // namespace ModalTransitionHostTest
