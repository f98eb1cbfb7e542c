/*
 * Turns parameter, timer, button, key and command events into editor updates. parameterChanged may
 * run on any thread, so it only stores values and pending flags in atomics. handleAsyncUpdate
 * later clears each flag with exchange(false) and refreshes the matching control on the message
 * thread. timerCallback polls channel counts and the processor's state-change counter to resync
 * slot keys and the preset list after changes made outside the editor. Button clicks and shortcut
 * commands lead into the same slot, preset and panel helpers. Every entry point except keyPressed
 * returns early once the closing flag is set.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/commands/DevPanelKey.h"
#include "editor/commands/EditorCommands.h"
#include "editor/commands/LimiterModeCycle.h"
#include "editor/commands/ModeButtonTexts.h"
#include "editor/commands/ParameterToggle.h"
#include "editor/commands/TextEntryActivity.h"
#include "editor/overlays/EditorBackground.h"
#include "editor/presets/PresetList.h"
#include "kit/widgets/AnimationTiming.h"
#include "processor/ParameterIds.h"

namespace
{
// Delay before scheduleRelayout restacks the overlays after the advanced panel starts fading out.
constexpr int relayoutDelayMs = 320;
// Opacity the bypass dim reaches when bypass is on, used by both the fade in handleAsyncUpdate and
// the instant path in updateBypassDim.
constexpr float bypassDimAlpha = 0.8f;
} // namespace

void KorvaAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Without a valid image the editor is filled with a colour derived from the look-and-feel's
    // window background colour.
    if (backgroundImage.isValid())
    {
        // The image is drawn at twice the design size, for sharp edges at 200 %.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale (0.5f));
        // Returns here so the fallback fill never paints over the image.
        return;
    }

    g.fillAll (fallbackBackgroundColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId)));
}

//==============================================================================
// Any thread, the host's audio thread included: only atomics, the value before its flag.
void KorvaAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Notifications during a preset load are dropped; loadPresetByName refreshes the controls
    // itself before the load flag clears.
    if (closing.load() || presetLoading.load())
        return;

    if (parameterID == ParameterIds::bypass)
    {
        // The 0.5 threshold turns the normalised value into on/off, e.g. 1.0 is on and 0.0 is off.
        bypassOn.store (newValue > 0.5f);
        bypassPending.store (true);
        poller.request();
        // Bypass returns early, so toggling it never marks the preset display as modified.
        return;
    }

    if (parameterID == ParameterIds::vintageMode)
    {
        modOn.store (newValue > 0.5f);
        modPending.store (true);
        poller.request();
    }
    else if (parameterID == ParameterIds::safeLimiterMode)
    {
        // Limiter mode and channel mode store no value here; the async pass rereads their
        // parameters itself.
        limiterModePending.store (true);
        poller.request();
    }
    else if (parameterID == ParameterIds::dualMono)
    {
        channelModePending.store (true);
        poller.request();
    }

    // The editor's own A/B operations change parameters too; they are not edits.
    if (internalChangeDepth.load() <= 0)
    {
        // Every parameter except bypass reaches this check, the vintage, limiter and dual-mono
        // parameters included.
        modifiedPending.store (true);
        poller.request();
    }
}

void KorvaAudioProcessorEditor::handleAsyncUpdate()
{
    if (closing.load())
        return;

    // Each flag is cleared before its work runs, so a notification arriving during that work sets
    // the flag again and is handled on the next pass rather than lost.
    if (bypassPending.exchange (false))
    {
        // The fade brings the dim to the front; the layout then puts the open panels back above it.
        if (bypassOn.load())
            bypassDim.fadeTo (bypassDimAlpha);
        else
            bypassDim.fadeOut();

        layoutOverlays();
    }

    if (modPending.exchange (false))
    {
        const auto on = modOn.load();
        modButton.setText (vintageModeText (on));
        modButton.repaint();
        // The layer is sent to the back and made visible before the fade starts, so it stays
        // behind every control while its level moves.
        modBackground.toBack();
        modBackground.setVisible (true);
        modBackground.fadeTo (on);
    }

    if (limiterModePending.exchange (false))
        updateLimiterModeButton();

    if (channelModePending.exchange (false))
        updateChannelModeText();

    if (modifiedPending.exchange (false))
        markPresetDisplayDirty();

    if (presetDisplayPending.exchange (false))
        updatePresetDisplay();
}

void KorvaAudioProcessorEditor::timerCallback()
{
    if (closing.load())
        return;

    // Polled on every tick; only a change in input or output channel count rewrites the
    // channel-mode text.
    const ChannelCounts counts { processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels() };

    if (counts != lastChannelCounts)
    {
        lastChannelCounts = counts;
        updateChannelModeText();
    }

    // While a load runs the change stays unseen; the first tick after it picks it up.
    if (presetLoading.load())
        return;

    // An unchanged counter means the processor has reported no state change since the last tick,
    // so the resync below is skipped.
    const auto stateChangeCount = processor.getStateChangeCounter();

    if (stateChangeCount == lastStateChangeCount)
        return;

    lastStateChangeCount = stateChangeCount;

    // Each read takes the slot lock, then the key lock, in the processor's order.
    slotPresetKeys[0] = processor.getSlotPresetKey (0);
    slotPresetKeys[1] = processor.getSlotPresetKey (1);

    // A restored host state may have made the other slot the active one.
    updateSlotHighlight();
    // The preset list is rebuilt and the display marked dirty, and an open browser is closed
    // because its rows were built from the old slot key.
    buildPresetList();
    markPresetDisplayDirty();

    if (presetBrowserCallout != nullptr)
        closePresetBrowser();

    layoutOverlays();
}

void KorvaAudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (closing.load())
        return;

    // Each action calls an existing editor method, so a shortcut and a click take the same path;
    // runShortcutCommand picks the action for commandId.
    EditorCommandActions actions;
    // A synchronous click on "+", so the command does exactly what the button does.
    actions.toggleAdvancedPanel = [this]
    {
        advancedToggleButton.setToggleState (! advancedToggleButton.getToggleState(), juce::sendNotificationSync);
    };
    // Switches to the slot that is not active: with A active it calls switchToSlot(1), otherwise
    // switchToSlot(0).
    actions.switchSlot = [this] { switchToSlot (processor.isStateAActive() ? 1 : 0); };
    actions.toggleBypass = [this] { toggleParameterById (ParameterIds::bypass); };
    actions.copySlot = [this] { copyActiveSlotToOther(); };
    actions.toggleVintageMode = [this] { toggleParameterById (ParameterIds::vintageMode); };
    actions.togglePresetBrowser = [this] { showPresetBrowser(); };
    // Next and previous go through buttonClicked, so a shortcut also gets the click flash.
    actions.nextPreset = [this] { buttonClicked (&nextPresetButton); };
    actions.previousPreset = [this] { buttonClicked (&prevPresetButton); };

    runShortcutCommand (commandId, actions);
}

void KorvaAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (closing.load() || button == nullptr)
        return;

    // Every BarButton except the preset display flashes at level 0.4; the display gets its own
    // flash after a load in refreshControlsAfterLoad.
    if (dynamic_cast<BarButton*> (button) != nullptr && button != &presetDisplay)
        flashClickedButton (*button, 0.4f);

    if (button == &advancedToggleButton)
        setAdvancedPanelOpen (advancedToggleButton.getToggleState());
    else if (button == &limiterModeButton)
        cycleLimiterModeButton();
    else if (button == &slotAButton)
        switchToSlot (0);
    else if (button == &slotBButton)
        switchToSlot (1);
    else if (button == &prevPresetButton || button == &nextPresetButton)
    {
        // Step is +1 for next and -1 for previous; an empty key loads nothing.
        if (const auto key = presetKeyForStep (button == &nextPresetButton ? 1 : -1); key.isNotEmpty())
            loadPresetByName (key);
    }
    else if (button == &presetDisplay)
        handlePresetDisplayClick();
    else if (button == &manualButton)
        webPages.openManual();
    else if (button == &websiteButton)
        webPages.openWebsite();
    else if (button == &shortcutsButton)
        toggleShortcuts();
}

bool KorvaAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // Returns false for any other key so it reaches other handlers. It also returns false while a
    // text field such as the ratio label has focus, so typing there never toggles the dev panel.
    if (isTextEntryActive() || ! isDevPanelKey (key))
        return false;

    toggleDevPanel();
    return true;
}

bool KorvaAudioProcessorEditor::isTextEntryActive() const
{
    return textEntryActive (juce::Component::getCurrentlyFocusedComponent(), ratioValueLabel);
}

//==============================================================================
void KorvaAudioProcessorEditor::setAdvancedPanelOpen (bool open)
{
    // Opening fades the panel in and restacks at once. Closing fades it out and restacks only
    // after relayoutDelayMs (320 ms). The open state is also stored in the processor.
    advancedToggleButton.setTextAnimated (open ? "-" : "+");
    processor.setUiAdvPanelOpen (open);

    if (open)
    {
        advancedPanel.toFront (false);
        advancedPanel.setVisible (true);
        juce::Desktop::getInstance().getAnimator().fadeIn (&advancedPanel, TavUI::fadeMs);
        layoutOverlays();
        return;
    }

    fadeOutPanel (juce::Desktop::getInstance().getAnimator(), advancedPanel);
    scheduleRelayout();
}

void KorvaAudioProcessorEditor::cycleLimiterModeButton()
{
    // Does nothing if the limiter mode parameter is missing or is not a choice parameter.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (findParameter (ParameterIds::safeLimiterMode));

    if (choice == nullptr)
        return;

    const auto next = cycleLimiterMode (*choice);
    // The new index is also stored as the modeIndex property, as updateLimiterModeButton does, so
    // both paths leave the button in the same state.
    limiterModeButton.getProperties().set ("modeIndex", next);
    limiterModeButton.setText (limiterModeText (next));
    limiterModeButton.repaint();
}

void KorvaAudioProcessorEditor::switchToSlot (int slot)
{
    // The scope spans the whole switch, so the parameter changes the slot swap causes are not
    // marked as edits in parameterChanged.
    const InternalChangeScope internalChange (internalChangeDepth);

    if (slot == 0)
        processor.switchToSlotA();
    else
        processor.switchToSlotB();

    updateSlotHighlight();
    // Both slot buttons fade back to level 0 whichever slot was chosen.
    slotAButton.animateLevelTo (0.0f);
    slotBButton.animateLevelTo (0.0f);
    refreshSlotBaseline (slot);
    markPresetDisplayDirty();
}

void KorvaAudioProcessorEditor::copyActiveSlotToOther()
{
    const InternalChangeScope internalChange (internalChangeDepth);
    // active is 0 for A and 1 for B; other = 1 - active, so A copies to B and B copies to A.
    const auto active = processor.isStateAActive() ? 0 : 1;
    const auto other = 1 - active;

    // The name refresh and the flash happen only when the processor reports that the copy
    // succeeded.
    if (processor.copySlotState (active, other))
    {
        refreshSlotName (other);
        flashSlotButton (other);
    }
}

void KorvaAudioProcessorEditor::toggleParameterById (const juce::String& parameterID)
{
    toggleParameter (findParameter (parameterID));
}

juce::String KorvaAudioProcessorEditor::presetKeyForStep (int step)
{
    // The preset list is built lazily on first use.
    if (! presetListBuilt)
        buildPresetList();

    const auto active = processor.isStateAActive() ? 0 : 1;
    // Steps through presetEntries from the active slot's trimmed key.
    return stepPresetKey (presetEntries, slotPresetKeys[(size_t) active].trim(), step);
}

void KorvaAudioProcessorEditor::handlePresetDisplayClick()
{
    // presetDisplayClicked chooses from whether the browser is open and from browserLockout, which
    // showPresetBrowser starts when a second request closes the browser.
    switch (presetDisplayClicked (presetBrowserCallout != nullptr, browserLockout))
    {
        case PresetDisplayClick::closeBrowser: closePresetBrowser(); break;
        case PresetDisplayClick::openBrowser:  showPresetBrowser(); break;
        case PresetDisplayClick::ignore:       break;
    }
}

//==============================================================================
void KorvaAudioProcessorEditor::flashClickedButton (juce::Button& button, float level)
{
    // A switch automated while the window is hidden has nothing to show when it is seen again.
    if (! canBeSeen())
        return;

    // Opaque white fill; the level passed to flash sets how bright it shows.
    buttonFlash.setFillColour (juce::Colour (0xFFFFFFFFu));

    if (auto* barButton = dynamic_cast<BarButton*> (&button))
    {
        // A BarButton lends its four corner radii so the flash matches its shape; any other button
        // gets a 12 px radius.
        const auto& radii = barButton->getCornerRadii();
        buttonFlash.setCornerRadii (radii[0], radii[1], radii[2], radii[3]);
    }
    else
    {
        buttonFlash.setCornerRadius (12.0f);
    }

    buttonFlash.drawAsPanel = false;

    // The flash joins the button's own parent because button.getBounds() is relative to that
    // parent; a button without a parent falls back to the editor.
    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : this;

    // The flash is moved only when its parent differs, detaching it from any old parent first.
    if (buttonFlash.getParentComponent() != parent)
    {
        if (auto* oldParent = buttonFlash.getParentComponent())
            oldParent->removeChildComponent (&buttonFlash);

        parent->addChildComponent (buttonFlash, -1);
        buttonFlash.setVisible (true);
    }

    buttonFlash.setBounds (button.getBounds());
    buttonFlash.toFront (false);
    // The level is clamped to 0..1, so 1.4 becomes 1.0 and -0.2 becomes 0.0.
    buttonFlash.flash (60, juce::jlimit (0.0f, 1.0f, level), 260, 1);

    // An automated switch "clicks" its button too; an open dialog still covers the flash.
    frontCurrentOverlay();
}

void KorvaAudioProcessorEditor::scheduleRelayout()
{
    // The lambda holds a weak reference, so a relayout that fires after the editor is deleted or
    // while it is closing does nothing.
    delayedCalls.callAfter (relayoutDelayMs, [weak = juce::WeakReference<juce::Component> (this)]
    {
        if (auto* editor = editorFromWeakRef (weak); editor != nullptr && ! editor->closing.load())
            editor->layoutOverlays();
    });
}

void KorvaAudioProcessorEditor::updateBypassDim()
{
    // Reads the parameter directly and shows or hides the dim at once, with no fade, unlike the
    // fadeTo path in handleAsyncUpdate.
    bypassOn.store (rawValue (ParameterIds::bypass, 0.0f) > 0.5f);
    layoutOverlays();

    const auto on = bypassOn.load();
    bypassDim.setAlpha (on ? bypassDimAlpha : 0.0f);
    bypassDim.setVisible (on);
}

void KorvaAudioProcessorEditor::updateChannelModeText()
{
    // dualMono stays empty when the parameter does not exist, so channelModeDisplay can tell a
    // missing parameter from one set to off.
    std::optional<float> dualMono;
    if (findParameter (ParameterIds::dualMono) != nullptr)
        dualMono = rawValue (ParameterIds::dualMono, 0.0f);

    const auto display = channelModeDisplay ({ processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels() },
                                             dualMono);

    channelModeButton.setEnabled (display.enabled);
    if (display.text.has_value())
        channelModeButton.setText (*display.text);
    // A disabled button fades to level 0. When the window cannot be seen, the animation is
    // finished at once so the button is already settled when it is shown.
    if (! display.enabled)
    {
        channelModeButton.animateLevelTo (0.0f);

        if (! canBeSeen())
            channelModeButton.finishAnimation();
    }

    channelModeButton.repaint();
}

void KorvaAudioProcessorEditor::updateModText()
{
    // Without the parameter the button keeps its "MOD" caption.
    if (findParameter (ParameterIds::vintageMode) == nullptr)
        return;

    modButton.setText (vintageModeText (rawValue (ParameterIds::vintageMode, 0.0f) > 0.5f));
    modButton.repaint();
}

void KorvaAudioProcessorEditor::updateLimiterModeButton()
{
    const auto index = limiterModeIndexFromRaw (processor.parameters.getRawParameterValue (ParameterIds::safeLimiterMode));
    limiterModeButton.getProperties().set ("modeIndex", index);
    limiterModeButton.setText (limiterModeText (index));
    limiterModeButton.repaint();
}

void KorvaAudioProcessorEditor::setModBackground()
{
    // Sets the level straight to 1 or 0 with no fade; used when the window cannot be seen.
    if (findParameter (ParameterIds::vintageMode) == nullptr)
        return;

    modBackground.setVisible (true);
    modBackground.setLevel (rawValue (ParameterIds::vintageMode, 0.0f) > 0.5f ? 1.0f : 0.0f);
    modBackground.toBack();
}

//==============================================================================
KorvaAudioProcessorEditor* editorFromWeakRef (const juce::WeakReference<juce::Component>& reference)
{
    // Null when the referenced component is gone or is not a KorvaAudioProcessorEditor.
    return dynamic_cast<KorvaAudioProcessorEditor*> (reference.get());
}
