/*
 * Builds the preset list, opens and closes the preset browser callout, and loads presets.
 * showPresetBrowser toggles a CallOutBox under the joined prev/display/next bar, keeps those
 * buttons lit while it is open, and fades it in. closePresetBrowser does its work only on the
 * message thread, dismissing the box and releasing the hover lock. loadPresetByName holds the
 * processor's slot lock, loads the file while keeping bypass as it was, and records the key and
 * baseline for the active slot. refreshControlsAfterLoad then redraws the mode controls and
 * animates them only when the window can be seen.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/presets/PresetBrowserRows.h"
#include "editor/presets/PresetCalloutContent.h"
#include "editor/presets/PresetKeyNames.h"
#include "editor/presets/PresetList.h"
#include "editor/presets/ShowPresetDialogs.h"
#include "kit/looks/TransparentCalloutLaf.h"
#include "processor/ParameterIds.h"

namespace
{
// Fade-in time for callouts in milliseconds.
constexpr int calloutFadeMs = 250;
} // namespace

void KorvaAudioProcessorEditor::buildPresetList()
{
    // Calls the free function of the same name, not this method; presetListBuilt lets callers
    // build the list lazily, once.
    presetEntries = ::buildPresetList (presetLibrary);
    presetListBuilt = true;
}

//==============================================================================
void KorvaAudioProcessorEditor::showPresetBrowser()
{
    if (closing)
        return;

    closeStateMenu();

    if (! presetListBuilt)
        buildPresetList();

    // Without a library no browser opens, although the list was still built above.
    if (presetLibrary == nullptr)
        return;

    // A second request closes the browser: it toggles.
    if (presetBrowserCallout != nullptr)
    {
        closePresetBrowser();
        startBrowserLockout();
        return;
    }

    // After a toggle closes the browser, open requests are refused while the lockout runs.
    if (browserLockedOut())
        return;

    const auto currentKey = slotPresetKeys[(size_t) activeSlot()];
    auto rows = buildPresetBrowserRows (buildPresetSections (presetEntries), currentKey);
    // Only rows shown under the current open sections are counted, and that count sizes the box.
    const auto visibleCount = (int) visibleBrowserRows (rows, *browserSectionOpen).size();

    const juce::Component::SafePointer<KorvaAudioProcessorEditor> self (this);
    // Each callback holds a SafePointer, so a choice made after the editor is gone does nothing.
    auto content = std::make_unique<PresetCalloutContent> (
        std::move (rows),
        [self] (const juce::String& key) { if (self != nullptr) self->loadPresetByName (key); },
        [self] { if (self != nullptr) self->savePresetFlow(); },
        [self] { if (self != nullptr) self->deletePresetFlow(); },
        isPresetDeletable (currentKey), browserSectionOpen,
        [self] { if (self != nullptr) self->closePresetBrowser(); });

    // The joined bar stays lit while the browser hangs under it.
    setNavHoverLock (true);
    // The three bar buttons go to full level together.
    for (auto* button : { &prevPresetButton, &presetDisplay, &nextPresetButton })
        button->animateLevelTo (1.0f);

    const std::array<juce::Rectangle<int>, 3> buttonBounds { prevPresetButton.getBounds(), presetDisplay.getBounds(),
                                                             nextPresetButton.getBounds() };
    const auto bounds = presetBrowserBounds (buttonBounds, visibleCount);
    content->setSize (bounds.getWidth(), bounds.getHeight());

    // The box takes ownership of the content and is placed in the editor.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), presetBrowserTarget (buttonBounds), this);
    styleCallout (box);
    // Size and position are set by hand, overriding the box's own placement around the target.
    box.setSize (bounds.getWidth(), bounds.getHeight());
    box.setTopLeftPosition (bounds.getPosition());

    // The box places itself around its target once more when it settles: put it back under the bar.
    juce::Component::SafePointer<juce::CallOutBox> weakBox (&box);
    // The weak box pointer skips the move if the box has already been dismissed.
    delayedCalls.callAfter (1, [weakBox, topLeft = bounds.getPosition()]
    {
        if (auto* shown = weakBox.getComponent())
            shown->setTopLeftPosition (topLeft);
    });

    fadeInCallout (box);
    // Recorded so a later request toggles the browser and the layering pass includes the box.
    presetBrowserCallout = &box;
    layoutOverlays();
}

void KorvaAudioProcessorEditor::styleCallout (juce::CallOutBox& box)
{
    // Without an arrow first, so that the new look's layout puts the content at the box's corner.
    box.setArrowSize (0.0f);

    // The look is set only when it is not already in use.
    if (&box.getLookAndFeel() != &TavDialog::transparentCalloutLaf())
        box.setLookAndFeel (&TavDialog::transparentCalloutLaf());
}

void KorvaAudioProcessorEditor::fadeInCallout (juce::CallOutBox& box)
{
    // The editor listens to the box, so componentVisibilityChanged and componentBeingDeleted see
    // it.
    box.addComponentListener (this);
    // Starts at alpha 0 so the fade-in begins fully transparent.
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, calloutFadeMs);
}

// True on the message thread; from another thread the call is posted there (unless the editor is
// closing) and the caller returns.
bool KorvaAudioProcessorEditor::onMessageThreadOrPosted (void (KorvaAudioProcessorEditor::*close)())
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    // Without a message manager nothing is done and nothing is posted.
    if (messageManager == nullptr)
        return false;

    if (messageManager->isThisTheMessageThread())
        return true;

    if (! closing)
    {
        const juce::Component::SafePointer<KorvaAudioProcessorEditor> self (this);
        // The posted call runs the same member function again on the message thread, where this
        // check passes.
        juce::MessageManager::callAsync ([self, close] { if (auto* editor = self.getComponent()) (editor->*close)(); });
    }

    return false;
}

void KorvaAudioProcessorEditor::closePresetBrowser()
{
    if (! onMessageThreadOrPosted (&KorvaAudioProcessorEditor::closePresetBrowser))
        return;

    if (auto* box = presetBrowserCallout.getComponent())
    {
        // cancelAnimation with true jumps the fade to its end state. The editor stops listening
        // and the look-and-feel is reset before the box is dismissed.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);
        box->removeComponentListener (this);
        box->setLookAndFeel (nullptr);
        box->dismiss();
    }

    presetBrowserCallout = nullptr;
    setNavHoverLock (false);

    // While closing, the bar buttons are only repainted; otherwise those not under the mouse fade
    // back.
    if (closing)
    {
        for (auto* button : { &prevPresetButton, &presetDisplay, &nextPresetButton })
            button->repaint();
    }
    else
    {
        releaseNavHover();
    }
}

bool KorvaAudioProcessorEditor::browserLockedOut() const
{
    return browserLockout.isLockedOut();
}

void KorvaAudioProcessorEditor::startBrowserLockout()
{
    browserLockout.start();
}

void KorvaAudioProcessorEditor::setMenuHoverLock()
{
    // The lock stays on while the browser box is showing.
    if (auto* box = presetBrowserCallout.getComponent(); box != nullptr && box->isShowing())
        return;

    setNavHoverLock (false);
    releaseNavHover();
}

void KorvaAudioProcessorEditor::setNavHoverLock (bool locked)
{
    // Sets the menuHoverLock property on each of the three bar buttons.
    for (auto* button : { &prevPresetButton, &presetDisplay, &nextPresetButton })
        button->getProperties().set ("menuHoverLock", locked);
}

void KorvaAudioProcessorEditor::releaseNavHover()
{
    // A button still under the mouse keeps its level, so its hover stays lit.
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    for (auto* button : { &prevPresetButton, &presetDisplay, &nextPresetButton })
        if (! button->getScreenBounds().contains (mouse))
            button->animateLevelTo (0.0f);
}

//==============================================================================
void KorvaAudioProcessorEditor::loadPresetByName (const juce::String& name)
{
    // The slot lock is held for the whole load, including the control refresh and the host display
    // update.
    const juce::ScopedLock sl (processor.getSlotLock());

    // A load started from inside another (a callback of the first) is ignored.
    if (presetLibrary == nullptr || presetLoading.exchange (true))
        return;

    // The guard clears presetLoading on every return from here on, the failure path included.
    const juce::ScopeGuard loadEnds { [this] { presetLoading = false; } };

    if (! presetListBuilt)
        buildPresetList();

    if (presetBrowserCallout != nullptr)
        closePresetBrowser();

    const auto key = presetKeyToLoad (name);
    const auto file = presetLibrary->resolvePresetFile (key);
    auto* bypass = findParameter (ParameterIds::bypass);
    // The bypass state is read before the load so it can be restored afterwards.
    const auto wasBypassed = bypass != nullptr && bypass->getValue() > 0.5f;

    if (! presetLibrary->loadPresetFile (file))
    {
        showConfirmDialog (*this, PresetDialogs::presetNotLoaded(), {});
        return;
    }

    // Loading a preset never changes Bypass, whatever the file says.
    if (bypass != nullptr && bypass->getValue() != (wasBypassed ? 1.0f : 0.0f))
        bypass->setValueNotifyingHost (wasBypassed ? 1.0f : 0.0f);

    // The key is stored in both slotPresetKeys and the processor, then the loaded state becomes
    // the slot's baseline.
    const auto slot = activeSlot();
    slotPresetKeys[(size_t) slot] = key;
    processor.setSlotPresetKey (slot, key);
    processor.captureSlotBaseline (slot);
    ensureSlotBaseline (slot);
    markPresetDisplayDirty();

    refreshControlsAfterLoad();
    processor.updateHostDisplay();
}

void KorvaAudioProcessorEditor::refreshControlsAfterLoad()
{
    updateChannelModeText();

    // Updated only when the parameter exists.
    if (findParameter (ParameterIds::safeLimiterMode) != nullptr)
        updateLimiterModeButton();

    updateModText();

    // Unseen, the window shows the loaded state as the fade and flash would leave it.
    if (! canBeSeen())
    {
        setModBackground();
        layoutOverlays();
        return;
    }

    // When the window can be seen, the mod background fades to the loaded vintage state and the
    // preset display flashes.
    const auto vintage = rawValue (ParameterIds::vintageMode, 0.0f) > 0.5f;
    modBackground.toBack();
    modBackground.setVisible (true);
    modBackground.fadeTo (vintage);

    // Square corners, sized to the preset display.
    presetFlash.setCornerRadius (0.0f);
    presetFlash.drawAsPanel = false;
    presetFlash.setBounds (presetDisplay.getBounds());
    presetFlash.toFront (false);
    presetFlash.flash (50, 0.4f, 300, 1);
    layoutOverlays();
}
