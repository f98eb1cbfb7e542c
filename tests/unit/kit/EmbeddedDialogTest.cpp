/*
 * Shows dialogs over a TestOverlayOwner through showEmbeddedDialog. A factory builds the content,
 * a setup callback wires the content's buttons to a finish function, and a result callback
 * receives the chosen index. The tests check that a dialog yields at most one result, delivered
 * while its content still exists and before the closing fade ends. They also check how Escape,
 * Return and Ctrl+Return map to indices, and what happens when the owner or the content is deleted
 * before or during the fade.
 */
#include "kit/dialogs/ConfirmContent.h"
#include "kit/dialogs/PresetNameContent.h"
#include "kit/dialogs/ShowEmbeddedDialog.h"

#include "DialogTestSupport.h"
#include "KitTestSupport.h"
#include "TestOverlayOwner.h"

#include <gtest/gtest.h>

namespace EmbeddedDialogTest
{
using namespace TavDialog;
using namespace DialogTestSupport;

namespace
{
// Ctrl+Return confirms even from a multi-line field, where a plain Return inserts a line break.
const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress ctrlReturn (juce::KeyPress::returnKey, juce::ModifierKeys::ctrlModifier, 0);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);

// Opens dialogs over a test owner the way the editor's dialog builders do, and records results.
struct Dialogs : public ::testing::Test
{
    template <typename ContentType>
    ContentType* open (std::function<std::unique_ptr<ContentType>()> factory)
    {
        // Set by the setup callback. The lambda holds shown by reference and the pointer is
        // returned right afterwards, so the setup callback has to run inside showEmbeddedDialog.
        ContentType* shown = nullptr;
        showEmbeddedDialog<ContentType> (
            owner.get(), std::move (factory),
            [&] (ContentType* content, juce::Component* hostComponent, FinishFunction finishFunction) {
                shown = content;
                host = hostComponent;
                finish = finishFunction;
                // Confirm maps to index 1 and cancel to 0, the same indices that Return and Escape
                // give through the host.
                content->confirmButton.onClick = [finishFunction] { finishFunction (1); };
                content->cancelButton.onClick = [finishFunction] { finishFunction (0); };
                hostComponent->setLookAndFeel (&content->dialogLookAndFeel);
            },
            [this] (ContentType*, int index) { results.push_back (index); });
        return shown;
    }

    ConfirmContent* openConfirm (juce::String cancelText = "Cancel")
    {
        return open<ConfirmContent> ([cancelText] {
            return std::make_unique<ConfirmContent> ("Delete preset", "Delete it?", "Delete", cancelText);
        });
    }

    PresetNameContent* openPresetName()
    {
        auto* content = open<PresetNameContent> ([] {
            return std::make_unique<PresetNameContent> ("Save preset", "Name of the preset", "Warm bus");
        });
        // Copies finish, which open has already filled in, so submitting the field confirms the
        // same way the button does.
        content->onSubmit = [f = finish] { f (1); };
        return content;
    }

    // Sends the key straight to the host, skipping the focused field, unlike keyThroughPeer.
    bool keyToHost (const juce::KeyPress& key) { return host->keyPressed (key); }

    // The whole way a real key takes: the focused component first, then its parents.
    bool keyThroughPeer (const juce::KeyPress& key) { return owner->getPeer()->handleKeyPress (key); }

    // Pumps the message loop until the owner has counted a close. closedCalls is still 0 right
    // after finish, so this waits out the closing fade.
    bool closeFadeEnds() { return pumpUntil ([&] { return owner->closedCalls > 0; }); }

    // Tests that run several cases replace this owner, giving each case a fresh owner and an empty
    // overlay list.
    std::unique_ptr<TestOverlayOwner> owner = std::make_unique<TestOverlayOwner>();
    juce::Component* host = nullptr;
    FinishFunction finish;
    std::vector<int> results;
};
} // namespace

// Neither a component that is no overlay owner nor a null pointer opens anything: the factory and
// the setup callback never run, and no child is added.
TEST_F (Dialogs, AnEditorThatIsNoOverlayOwnerOpensNothing)
{
    juce::Component plain;
    int madeContents = 0, setUps = 0;
    showEmbeddedDialog<ConfirmContent> (
        &plain,
        [&] { ++madeContents; return std::make_unique<ConfirmContent> ("t", "m", "", ""); },
        [&] (ConfirmContent*, juce::Component*, FinishFunction) { ++setUps; },
        {});
    showEmbeddedDialog<ConfirmContent> (nullptr, [&] { ++madeContents; return nullptr; }, {}, {});

    EXPECT_EQ (madeContents, 0);
    EXPECT_EQ (setUps, 0);
    EXPECT_EQ (plain.getNumChildComponents(), 0);
}

TEST_F (Dialogs, HostCoversTheOwnerAndCentresTheContent)
{
    auto* content = openConfirm();

    ASSERT_EQ (owner->overlays.size(), 1u);
    EXPECT_EQ (host->getBounds(), owner->getLocalBounds());
    EXPECT_EQ (content->getParentComponent(), host);
    // The owner is 896 by 384, so a 480-wide confirm dialog sits at x 208, and one that is 180
    // high sits at y 102.
    EXPECT_EQ (content->getPosition(), juce::Point<int> ((896 - 480) / 2, (384 - content->getHeight()) / 2));
    EXPECT_EQ (&host->getLookAndFeel(), &content->dialogLookAndFeel);
}

// Only the first way of closing counts. The second action, whether another finish, a key or a
// button, delivers nothing more, and the owner closes only once.
TEST_F (Dialogs, EveryWayOfClosingDeliversExactlyOneResult)
{
    struct Case
    {
        const char* name;
        std::function<void (Dialogs&, ConfirmContent&)> first, second;
        int expected;
    };

    const std::vector<Case> cases {
        { "finish twice", [] (Dialogs& d, ConfirmContent&) { d.finish (1); }, [] (Dialogs& d, ConfirmContent&) { d.finish (0); }, 1 },
        { "Return twice", [] (Dialogs& d, ConfirmContent&) { d.keyToHost (returnKey); }, [] (Dialogs& d, ConfirmContent&) { d.keyToHost (returnKey); }, 1 },
        { "Escape then a button", [] (Dialogs& d, ConfirmContent&) { d.keyToHost (escapeKey); }, [] (Dialogs&, ConfirmContent& c) { c.confirmButton.triggerClick(); }, 0 },
        { "cancel then Return", [] (Dialogs&, ConfirmContent& c) { c.cancelButton.triggerClick(); }, [] (Dialogs& d, ConfirmContent&) { d.keyToHost (returnKey); }, 0 },
        { "confirm then cancel", [] (Dialogs&, ConfirmContent& c) { c.confirmButton.triggerClick(); }, [] (Dialogs&, ConfirmContent& c) { c.cancelButton.triggerClick(); }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        owner = std::make_unique<TestOverlayOwner>();
        results.clear();
        auto* content = openConfirm();

        c.first (*this, *content);
        kitTest::pumpMessages (20);   // button clicks are delivered asynchronously
        c.second (*this, *content);

        ASSERT_TRUE (closeFadeEnds());
        // Extra pumping after the fade gives any late second result time to arrive.
        kitTest::pumpMessages (50);
        EXPECT_EQ (results, std::vector<int> { c.expected });
        EXPECT_EQ (owner->closedCalls, 1);
        EXPECT_TRUE (owner->overlays.empty()) << "the host is deleted after its fade";
    }
}

// finish delivers the result synchronously, while the field still holds its text and before the
// owner has counted a close.
TEST_F (Dialogs, ResultArrivesWhileTheContentStillExists)
{
    juce::String textAtResult;
    showEmbeddedDialog<PresetNameContent> (
        owner.get(),
        [] { return std::make_unique<PresetNameContent> ("Save preset", "Name", "Warm bus"); },
        [&] (PresetNameContent*, juce::Component*, FinishFunction f) { finish = f; },
        [&] (PresetNameContent* content, int) { textAtResult = content->textEditor.getText(); });

    finish (1);
    EXPECT_EQ (textAtResult, "Warm bus") << "delivered at once, before the fade";
    EXPECT_EQ (owner->closedCalls, 0);
}

// Escape gives 0, and Return or Ctrl+Return give 1; each of these is consumed. Other keys are left
// unconsumed and give no result.
TEST_F (Dialogs, HostTurnsEscapeAndReturnIntoIndices)
{
    struct Case
    {
        juce::KeyPress key;
        bool consumed;
        std::vector<int> result;
    };

    const std::vector<Case> cases {
        { escapeKey, true, { 0 } },
        { returnKey, true, { 1 } },
        { ctrlReturn, true, { 1 } },
        { juce::KeyPress ('a'), false, {} },
        { juce::KeyPress (juce::KeyPress::spaceKey), false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        owner = std::make_unique<TestOverlayOwner>();
        results.clear();
        openConfirm();

        EXPECT_EQ (keyToHost (c.key), c.consumed);
        EXPECT_EQ (results, c.result);
    }
}

TEST_F (Dialogs, KeysWhileClosingAreSwallowed)
{
    openConfirm();
    // Once the dialog is finished, the host consumes every key, so no key reaches the editor below
    // and no second result follows.
    finish (0);

    for (const auto& key : { returnKey, escapeKey, juce::KeyPress ('a') })
        EXPECT_TRUE (keyToHost (key)) << key.getTextDescription();

    EXPECT_EQ (results, std::vector<int> { 0 });
}

TEST_F (Dialogs, MultiLineFieldKeepsReturnAndCtrlReturnConfirms)
{
    // Shown on the desktop so that the owner has a peer and the field can take keyboard focus.
    owner->showOnDesktop();
    auto* content = open<TextInputContent> ([] {
        return std::make_unique<TextInputContent> ("Notes", "Write a note", "first", false);
    });

    EXPECT_FALSE (keyToHost (returnKey)) << "a plain Return on the host does not confirm a multi-line field";
    EXPECT_TRUE (results.empty());

    content->textEditor.grabKeyboardFocus();
    ASSERT_TRUE (content->textEditor.hasKeyboardFocus (false));
    content->textEditor.moveCaretToEnd();

    // Through the peer, the focused field takes Return first and inserts a new line, so nothing
    // confirms.
    EXPECT_TRUE (keyThroughPeer (returnKey));
    EXPECT_EQ (content->textEditor.getText(), "first\n");
    EXPECT_TRUE (results.empty());

    EXPECT_TRUE (keyThroughPeer (ctrlReturn));
    EXPECT_EQ (results, std::vector<int> { 1 }) << "Ctrl+Return passes the field and confirms";
}

// The name field consumes Escape without closing the dialog. Return submits through onSubmit, and
// a second Return finds the dialog already finished.
TEST_F (Dialogs, PresetNameFieldSubmitsOnReturnAndKeepsEscape)
{
    owner->showOnDesktop();
    auto* content = openPresetName();
    content->textEditor.grabKeyboardFocus();
    ASSERT_TRUE (content->textEditor.hasKeyboardFocus (false));

    EXPECT_TRUE (keyThroughPeer (escapeKey));
    kitTest::pumpMessages (30);
    EXPECT_TRUE (results.empty()) << "the field takes Escape; the dialog stays open";

    EXPECT_TRUE (keyThroughPeer (returnKey));
    EXPECT_TRUE (keyThroughPeer (returnKey));
    EXPECT_EQ (results, std::vector<int> { 1 });
}

TEST_F (Dialogs, AClickOnTheScrimDoesNothing)
{
    owner->showOnDesktop();
    openConfirm();
    auto* peer = owner->getPeer();
    const auto outsidePanel = juce::Point<float> (10.0f, 10.0f);
    const auto now = juce::Time::currentTimeMillis();
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;

    // A press and a release at (10, 10), outside the centred panel, sent through the peer the way
    // a real mouse click would arrive.
    peer->handleMouseEvent (mouse, outsidePanel, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, now);
    peer->handleMouseEvent (mouse, outsidePanel, {}, 1.0f, 0.0f, now + 50);
    kitTest::pumpMessages (30);

    EXPECT_EQ (owner->clicks, 0) << "the click does not reach the editor below";
    EXPECT_TRUE (results.empty());
    EXPECT_EQ (owner->overlays.size(), 1u);
}

// Deleting the owner mid-fade leaves the result already delivered in place, and a later finish(0)
// adds nothing.
TEST_F (Dialogs, EditorDeletedDuringTheFadeEndsQuietly)
{
    openConfirm();
    finish (1);
    owner.reset();
    kitTest::pumpMessages (350);
    finish (0);

    EXPECT_EQ (results, std::vector<int> { 1 });
}

// With the owner gone, finish can still be called but delivers no result.
TEST_F (Dialogs, EditorDeletedBeforeFinishMeansNoResult)
{
    openConfirm();
    owner.reset();
    finish (1);
    kitTest::pumpMessages (50);

    EXPECT_TRUE (results.empty());
}

// Deleting the content detaches its look and feel from the host. A later finish still runs the
// fade and removes the host, but gives no result because there is no content to pass.
TEST_F (Dialogs, ContentDeletedBeforeFinishStillClosesWithoutResult)
{
    auto* content = openConfirm();
    delete content;
    EXPECT_EQ (&host->getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel())
        << "the host no longer draws with the deleted content's look";

    finish (1);
    ASSERT_TRUE (closeFadeEnds());
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (owner->overlays.empty());
}

// finish delivered the result before the delete, and the fade still ends and removes the host.
TEST_F (Dialogs, ContentDeletedDuringTheClosingFadeEndsTheFadeNormally)
{
    auto* content = openConfirm();
    finish (1);
    delete content;

    ASSERT_TRUE (closeFadeEnds());
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_TRUE (owner->overlays.empty());
}

// Without content, the host leaves Return unconsumed but still consumes Escape, and neither key
// gives a result.
TEST_F (Dialogs, ReturnWithoutContentIsNotTaken)
{
    auto* content = openConfirm();
    delete content;

    EXPECT_FALSE (keyToHost (returnKey));
    EXPECT_TRUE (keyToHost (escapeKey));
    EXPECT_EQ (results, std::vector<int> {}) << "no content, so no result";
}
} // namespace EmbeddedDialogTest
