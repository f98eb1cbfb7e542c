/*
 * Checks how the open editor reacts to events from outside its own controls: host automation from
 * another thread, preset loads, slot switches and copies, restored host state, bus layout changes,
 * shortcut command ids, key presses and the link buttons. Each test opens the editor through
 * EditorFixture and reads its internals through the returned test-access object. Changes made off
 * the message thread finish on a joined thread before any check. After that, either the message
 * loop is pumped until the display catches up, or, with the poller stopped, the pending flags
 * raised by the parameter listeners are read directly.
 */
#include "EditorFixture.h"
#include "GestureRecorder.h"

#include "../slots/SlotTestHelpers.h"

#include "processor/ParameterIds.h"

#include <thread>

using EditorEvents = EditorFixture;

namespace
{
// Changes parameters as host automation does: from a thread of its own, never the message thread.
void automateFromHostThread (std::function<void()> change)
{
    // join waits for the change to finish and makes its writes visible to the caller, so flags can
    // be read right after this returns.
    std::thread host (std::move (change));
    host.join();
}

} // namespace

TEST_F (EditorEvents, AutomationFromAnotherThreadReachesDimTextsAndBackground)
{
    // Opened before the editor is built, so the dim can be checked against the open advanced
    // panel.
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();

    automateFromHostThread ([this] {
        setParameter (ParameterIds::bypass, 1.0f);
        setParameter (ParameterIds::vintageMode, 1.0f);
        // A real value of 2 is the third limiter mode, shown as AGGRO with modeIndex 2.
        setParameter (ParameterIds::safeLimiterMode, 2.0f);
    });

    // The dim fades in, so the wait asks for its alpha to pass 0.79, not only for it to be
    // visible.
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        return access.bypassDim().isVisible() && access.bypassDim().getAlpha() > 0.79f
            && access.modButton().getButtonText() == "VINTAGE" && access.modBackground().getLevel() == 1.0f
            && access.limiterModeButton().getButtonText() == "AGGRO";
    }));
    EXPECT_TRUE (access.modBackground().isVisible());
    // Index 0 is the back of the z-order, so the mode background lies behind every other child.
    EXPECT_EQ (childIndex (access.modBackground()), 0);
    EXPECT_EQ ((int) access.limiterModeButton().getProperties()["modeIndex"], 2);

    // The fade brings the dim up, and the open panel and the top bar still lie above it.
    EXPECT_LT (childIndex (access.bypassDim()), childIndex (access.advancedPanel()));
    EXPECT_LT (childIndex (access.bypassDim()), childIndex (access.bypassButton()));
    EXPECT_GT (childIndex (access.bypassDim()), childIndex (access.inGainKnob()));

    automateFromHostThread ([this] {
        setParameter (ParameterIds::bypass, 0.0f);
        setParameter (ParameterIds::vintageMode, 0.0f);
        setParameter (ParameterIds::safeLimiterMode, 0.0f);
    });

    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        return ! access.bypassDim().isVisible() && access.modButton().getButtonText() == "CLASSIC"
            && access.modBackground().getLevel() == 0.0f && access.limiterModeButton().getButtonText() == "OFF";
    }));
}

TEST_F (EditorEvents, BypassNeverMarksTheDisplayModifiedOtherChangesDo)
{
    auto access = openEditor();
    // With the poller stopped, nothing takes the pending flags, so the listeners' writes can be
    // read as they are.
    access.stopPoller();

    // ownFlag is the flag the change must raise itself; drive has none, so its entry is nullptr.
    struct Case { const char* id; float value; bool marksModified; std::atomic<bool>* ownFlag; };
    const Case cases[] {
        { ParameterIds::bypass, 1.0f, false, &access.bypassPending() },
        { ParameterIds::vintageMode, 1.0f, true, &access.modPending() },
        { ParameterIds::safeLimiterMode, 2.0f, true, &access.limiterModePending() },
        { ParameterIds::dualMono, 1.0f, true, &access.channelModePending() },
        { ParameterIds::drive, 0.7f, true, nullptr },
    };

    for (const auto& c : cases)
    {
        // All six flags are cleared before each case, so only that case's change can have set
        // them.
        for (auto* flag : { &access.bypassPending(), &access.modPending(), &access.limiterModePending(),
                            &access.channelModePending(), &access.modifiedPending(), &access.presetDisplayPending() })
            flag->store (false);

        // c is captured by reference; the thread is joined before the iteration ends, while c
        // still exists.
        automateFromHostThread ([this, &c] { setParameter (c.id, c.value); });

        // Bypass must leave modifiedPending false, while every other change, drive included, must
        // set it.
        EXPECT_EQ (access.modifiedPending().load(), c.marksModified) << c.id;
        // None of these changes raises the display flag on its own.
        EXPECT_FALSE (access.presetDisplayPending().load()) << c.id;
        if (c.ownFlag != nullptr)
        {
            EXPECT_TRUE (c.ownFlag->load()) << c.id;
        }
    }

    // One poll turns an edit into a display refresh and takes every flag.
    access.runPoll();
    EXPECT_FALSE (access.modifiedPending().load());
    EXPECT_FALSE (access.presetDisplayPending().load());
}

TEST_F (EditorEvents, ChangesDuringAPresetLoadRaiseNoFlag)
{
    auto access = openEditor();
    access.stopPoller();
    // While presetLoading is set, the listeners must ignore parameter changes; it is reset at the
    // end so the editor closes in its normal state.
    access.presetLoading() = true;

    automateFromHostThread ([this] {
        setParameter (ParameterIds::bypass, 1.0f);
        setParameter (ParameterIds::vintageMode, 1.0f);
        setParameter (ParameterIds::drive, 0.9f);
    });

    EXPECT_FALSE (access.bypassPending().load());
    EXPECT_FALSE (access.modPending().load());
    EXPECT_FALSE (access.modifiedPending().load());
    access.presetLoading() = false;
}

TEST_F (EditorEvents, SlotSwitchAndCopyChangeParametersWithoutMarkingAnEdit)
{
    // Slot B holds a different Drive than slot A.
    processor->switchToSlotB();
    // Drive is set while slot B is active and again after switching to A, so B holds 0.9 and A
    // holds 0.1.
    setParameter (ParameterIds::drive, 0.9f);
    processor->switchToSlotA();
    setParameter (ParameterIds::drive, 0.1f);

    auto access = openEditor();
    access.stopPoller();
    // Flags raised while the editor opened are cleared, so the checks below see only those raised
    // by the switch.
    access.modifiedPending() = false;
    access.presetDisplayPending() = false;

    editor->buttonClicked (&access.slotBButton());

    EXPECT_NEAR (realValue (ParameterIds::drive), 0.9f, 1.0e-4f);
    EXPECT_FALSE (processor->isStateAActive());
    EXPECT_TRUE (access.slotBButton().isHighlighted());
    EXPECT_FALSE (access.slotAButton().isHighlighted());
    EXPECT_FALSE (access.modifiedPending().load());
    // A switch asks for a display refresh but does not count as an edit.
    EXPECT_TRUE (access.presetDisplayPending().load());

    access.presetDisplayPending() = false;
    // 0xC5A2 is the switch command; it takes the display back to slot A and its drive of 0.1.
    editor->handleCommandMessage (0xC5A2);

    EXPECT_NEAR (realValue (ParameterIds::drive), 0.1f, 1.0e-4f);
    EXPECT_TRUE (processor->isStateAActive());
    EXPECT_TRUE (access.slotAButton().isHighlighted());
    EXPECT_FALSE (access.modifiedPending().load());
    EXPECT_TRUE (access.presetDisplayPending().load());

    // 0xC5A4 copies the active slot into the other, again without marking an edit.
    editor->handleCommandMessage (0xC5A4);
    EXPECT_FALSE (access.modifiedPending().load());

    // After the switches a user's edit counts again.
    setParameter (ParameterIds::drive, 0.5f);
    EXPECT_TRUE (access.modifiedPending().load());
}

TEST_F (EditorEvents, StateChangeCounterRefreshesTheSlotKeysOnceNoLoadRuns)
{
    auto access = openEditor();
    // Set before the keys change, so the editor must not pick the changes up yet.
    access.presetLoading() = true;
    processor->setSlotPresetKey (0, "User/Warm Bus");
    processor->setSlotPresetKey (1, "User/Bright");

    // A change during a load stays unseen (waiting for something that must not happen).
    SlotTest::pumpMessages (350);
    EXPECT_NE (access.slotPresetKeys()[0], "User/Warm Bus");

    // The inactive slot's key is checked: the display drops the active slot's key at once, as
    // no such preset exists.
    access.presetLoading() = false;
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        // Equality means the editor has handled every state change counted so far.
        return access.lastStateChangeCount() == processor->getStateChangeCounter()
            && access.slotPresetKeys()[1] == "User/Bright";
    }));
    EXPECT_TRUE (access.presetListBuilt());
}

TEST_F (EditorEvents, AHostStateRestoredWhileOpenMovesTheSlotHighlight)
{
    processor->switchToSlotB();
    // The state is saved with slot B active, then A is made active again, so the editor opens on
    // A.
    const auto savedWithB = SlotTest::saveState (*processor);
    processor->switchToSlotA();

    auto access = openEditor();
    ASSERT_TRUE (access.slotAButton().isHighlighted());

    // Restoring the state while the editor is open must move the highlight without reopening the
    // editor.
    processor->setStateInformation (savedWithB.getData(), (int) savedWithB.getSize());

    ASSERT_TRUE (SlotTest::waitUntil ([&] { return access.slotBButton().isHighlighted(); }));
    EXPECT_FALSE (access.slotAButton().isHighlighted());
}

TEST_F (EditorEvents, ChannelModeFollowsTheBusLayout)
{
    auto access = openEditor();

    const auto layoutOf = [] (const juce::AudioChannelSet& set) {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        return layout;
    };

    ASSERT_TRUE (processor->setBusesLayout (layoutOf (juce::AudioChannelSet::mono())));
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        // A mono layout forces MONO and disables the button, as there is nothing to choose.
        return access.channelModeButton().getButtonText() == "MONO" && ! access.channelModeButton().isEnabled();
    }));

    // dualMono is set before the switch to stereo, so the button's text comes from the parameter
    // once the layout allows a choice.
    setParameter (ParameterIds::dualMono, 1.0f);
    ASSERT_TRUE (processor->setBusesLayout (layoutOf (juce::AudioChannelSet::stereo())));
    ASSERT_TRUE (SlotTest::waitUntil ([&] {
        return access.channelModeButton().getButtonText() == "DUAL MONO" && access.channelModeButton().isEnabled();
    }));

    setParameter (ParameterIds::dualMono, 0.0f);
    ASSERT_TRUE (SlotTest::waitUntil ([&] { return access.channelModeButton().getButtonText() == "STEREO"; }));
}

TEST_F (EditorEvents, LimiterButtonCyclesInOneGesturePerClick)
{
    auto access = openEditor();
    auto& limiter = parameter (ParameterIds::safeLimiterMode);
    limiter.setValueNotifyingHost (0.0f);

    // The three modes sit at normalised 0, 0.5 and 1: from OFF, one click gives SAFE at 0.5, the
    // next AGGRO at 1.0, and the third wraps back to OFF at 0.
    const struct { float normalised; const char* text; int index; } expected[] {
        { 0.5f, "SAFE", 1 }, { 1.0f, "AGGRO", 2 }, { 0.0f, "OFF", 0 },
    };

    for (const auto& step : expected)
    {
        GestureRecorder recorder (limiter);
        editor->buttonClicked (&access.limiterModeButton());

        // The recorder must see one gesture holding a single value change for each click.
        EXPECT_EQ (recorder.events, "(v)") << step.text;
        ASSERT_EQ (recorder.values.size(), 1u);
        EXPECT_FLOAT_EQ (recorder.values[0], step.normalised);
        EXPECT_EQ (access.limiterModeButton().getButtonText(), step.text);
        EXPECT_EQ ((int) access.limiterModeButton().getProperties()["modeIndex"], step.index);
    }
}

TEST_F (EditorEvents, EachShortcutCommandDoesItsJob)
{
    // Closed first, so the first 0xC5A1 opens the panel.
    processor->setUiAdvPanelOpen (false);
    auto access = openEditor();

    // Advanced panel: open, then closed again; the processor keeps the flag.
    editor->handleCommandMessage (0xC5A1);
    EXPECT_TRUE (processor->getUiAdvPanelOpen());
    EXPECT_TRUE (access.advancedPanel().isVisible());
    EXPECT_EQ (access.advancedToggleButton().getButtonText(), "-");
    editor->handleCommandMessage (0xC5A1);
    EXPECT_FALSE (processor->getUiAdvPanelOpen());
    EXPECT_FALSE (access.advancedPanel().isVisible());
    EXPECT_EQ (access.advancedToggleButton().getButtonText(), "+");

    // Switches of Bypass and Vintage Mode, each in one gesture.
    for (const auto* id : { ParameterIds::bypass, ParameterIds::vintageMode })
    {
        GestureRecorder recorder (parameter (id));
        const auto command = juce::String (id) == ParameterIds::bypass ? 0xC5A3 : 0xC5A5;
        editor->handleCommandMessage (command);
        // Two commands starting from the off default give 1 and then 0, each in its own gesture.
        editor->handleCommandMessage (command);
        EXPECT_EQ (recorder.events, "(v)(v)") << id;
        EXPECT_EQ (recorder.values, (std::vector<float> { 1.0f, 0.0f })) << id;
    }

    // The other slot.
    const auto slotA = processor->isStateAActive();
    editor->handleCommandMessage (0xC5A2);
    EXPECT_NE (processor->isStateAActive(), slotA);
    editor->handleCommandMessage (0xC5A2);
    EXPECT_EQ (processor->isStateAActive(), slotA);

    // Copy of the active slot into the other, after the two slots have come apart.
    editor->handleCommandMessage (0xC5A2);
    setParameter (ParameterIds::drive, 0.9f);
    editor->handleCommandMessage (0xC5A2);
    const auto slotState = [this] (int slot) {
        juce::MemoryBlock blob;
        // A failing getSlotState is reported, yet the lambda still returns the block as it stands.
        EXPECT_TRUE (processor->getSlotState (slot, blob));
        return blob;
    };
    ASSERT_NE (slotState (0), slotState (1));
    editor->handleCommandMessage (0xC5A4);
    EXPECT_EQ (slotState (0), slotState (1));

    // "<" and ">" act as clicks: the flash goes over the button.
    for (auto [command, button] : { std::pair { 0xC5AB, &access.nextPresetButton() },
                                    std::pair { 0xC5AC, &access.prevPresetButton() } })
    {
        editor->handleCommandMessage (command);
        EXPECT_EQ (access.buttonFlash().getBounds(), button->getBounds()) << std::hex << command;
        EXPECT_TRUE (access.buttonFlash().isVisible());
    }

    // Anything else does nothing.
    const auto bypass = realValue (ParameterIds::bypass);
    // Ids mapped to no command must change neither bypass nor the active slot.
    for (const auto unused : { 0xC5A6, 0xC5A9, 0xC5AD, 0 })
        editor->handleCommandMessage (unused);
    EXPECT_EQ (realValue (ParameterIds::bypass), bypass);
    EXPECT_EQ (processor->isStateAActive(), slotA);
}

TEST_F (EditorEvents, PresetStepsWrapFromTheActiveSlotsKey)
{
    auto access = openEditor();
    // Three entries in order; the active slot's cached key is looked up in this list and moved by
    // the step, wrapping at either end.
    access.presetEntries() = { { "Factory/Default", "Default", true },
                               { "Factory/Glue", "Glue", true },
                               { "User/Warm Bus", "Warm Bus", false } };
    access.presetListBuilt() = true;
    // Slot B is active, so the second key in slotPresetKeys is the one looked up.
    processor->switchToSlotB();

    // Keys match regardless of case; from Warm Bus at index 2, a step of +1 gives (2 + 1) mod 3 =
    // 0, which is Factory/Default.
    const struct { const char* activeKey; int step; const char* target; } cases[] {
        { "factory/glue", 1, "User/Warm Bus" },
        { "User/Warm Bus", 1, "Factory/Default" },      // wraps at the end
        { "Factory/Default", -1, "User/Warm Bus" },     // and at the start
        { "  Factory/Glue  ", -1, "Factory/Default" },  // the cached key is trimmed
        { "User/Gone", 1, "Factory/Glue" },             // an unknown key counts as the first entry
        { "User/Gone", -1, "User/Warm Bus" },
        { "", 1, "Factory/Glue" },
    };

    for (const auto& c : cases)
    {
        access.slotPresetKeys() = { "Factory/Glue", c.activeKey };  // slot A's key must not count
        EXPECT_EQ (access.presetKeyForStep (c.step), c.target) << c.activeKey << " " << c.step;
    }

    access.presetEntries() = { { "Factory/Default", "Default", true } };
    EXPECT_EQ (access.presetKeyForStep (1), "Factory/Default");
    EXPECT_EQ (access.presetKeyForStep (-1), "Factory/Default");

    access.presetEntries().clear();
    EXPECT_EQ (access.presetKeyForStep (1), juce::String());
}

TEST_F (EditorEvents, TheGKeyTogglesTheDevPanelExceptWhileTheRatioIsTyped)
{
    processor->setUiAdvPanelOpen (true);
    auto access = openEditor();

    // Both a plain g and a shifted G with text G must toggle the panel.
    for (const auto& key : { juce::KeyPress ('g'), juce::KeyPress ('G', juce::ModifierKeys::shiftModifier, 'G') })
    {
        EXPECT_TRUE (editor->keyPressed (key));
        EXPECT_TRUE (access.devPanel().isVisible());
        EXPECT_GT (childIndex (access.devPanel()), childIndex (access.advancedPanel()));

        EXPECT_TRUE (editor->keyPressed (key));
        EXPECT_FALSE (access.devPanel().isVisible());
    }

    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('h')));

    access.ratioValueLabel().showEditor();
    ASSERT_TRUE (access.ratioValueLabel().isBeingEdited());
    EXPECT_TRUE (editor->isTextEntryActive());
    // While the ratio label's text editor is open, g is left to the typing and the panel stays
    // hidden.
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress ('g')));
    EXPECT_FALSE (access.devPanel().isVisible());
    // true discards the editor's contents, so nothing typed is applied to the ratio.
    access.ratioValueLabel().hideEditor (true);
}

TEST_F (EditorEvents, ManualAndWebsiteOpenTheirPages)
{
    auto access = openEditor();
    juce::StringArray opened;
    // Swaps in an opener that records each URL, without its parameters, instead of opening it.
    access.setWebPageOpener (WebPageOpener ([&opened] (const juce::URL& url) { opened.add (url.toString (false)); }));

    editor->buttonClicked (&access.manualButton());
    editor->buttonClicked (&access.websiteButton());

    EXPECT_EQ (opened, juce::StringArray (WebPages::manualAddress, WebPages::websiteAddress));
    // The click flash lands in the InfoPanel, over the clicked button.
    EXPECT_EQ (access.buttonFlash().getParentComponent(), &access.infoPanel());
    EXPECT_EQ (access.buttonFlash().getBounds(), access.websiteButton().getBounds());
}
