/*
 * Handles the editor's two A/B slots. Each slot button opens a callout state menu whose actions
 * copy the slot to the other slot, copy it to the clipboard, paste into it or reset it. A
 * successful action refreshes the slot's name and flashes its button. Closing fades the callout
 * out and dismisses it after the fade, or at once while the editor is closing. Slot keys and
 * baselines are read from the processor under its slot lock. Preset-display changes are only
 * flagged here and redrawn when the poller runs `updatePresetDisplay`. Every slot index passing
 * through is clamped to 0 or 1.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/presets/SlotDisplayName.h"
#include "editor/presets/SlotMenu.h"
#include "editor/presets/StateClipboard.h"
#include "kit/widgets/TavStateMenu.h"

#include <algorithm>

namespace
{
constexpr int stateMenuWidth = 160;
constexpr int stateMenuHeight = 128;
constexpr int stateMenuFadeMs = 250;

int clampSlot (int slot) noexcept
{
    // Out-of-range slots fold onto the nearest one: 5 becomes 1 and -3 becomes 0.
    return juce::jlimit (0, 1, slot);
}

void dismissStateMenu (juce::CallOutBox& box)
{
    // Drops the look-and-feel the box was styled with before it goes.
    box.setLookAndFeel (nullptr);
    box.dismiss();
}
} // namespace

//==============================================================================
void KorvaAudioProcessorEditor::showStateMenu (int slot, juce::Button& slotButton)
{
    // No new menu once the editor is closing.
    if (closing)
        return;

    slot = clampSlot (slot);

    // Only one state menu at a time: a showing one is faded out first, and an open preset browser
    // is closed so the two callouts never overlap.
    if (auto* open = stateMenuCallout.getComponent(); open != nullptr && open->isShowing())
        closeStateMenu();

    if (presetBrowserCallout != nullptr)
    {
        closePresetBrowser();
        presetBrowserCallout = nullptr;
    }

    const auto canPaste = StateClipboard::instance().holdsValidState (processor);
    const auto other = otherSlot (slot);
    // The menu's actions can run after the editor is gone; the `SafePointer` then reads null and
    // each action does nothing.
    const juce::Component::SafePointer<KorvaAudioProcessorEditor> self (this);

    auto menu = std::make_unique<TavDialog::TavStateMenu> (
        copyToOtherSlotText (slot), canPaste,
        [self, slot, other]
        {
            // The other slot is renamed and flashed only when the processor reports the copy
            // succeeded.
            if (self != nullptr && self->processor.copySlotState (slot, other))
            {
                self->refreshSlotName (other);
                self->flashSlotButton (other);
            }
        },
        [self, slot] { if (self != nullptr && self->copySlotToClipboard (slot)) self->flashSlotButton (slot); },
        [self, slot] { if (self != nullptr && self->pasteIntoSlot (slot)) self->flashSlotButton (slot); },
        [self, slot]
        {
            if (self != nullptr && self->processor.resetSlotToDefault (slot))
            {
                self->refreshSlotName (slot);
                self->flashSlotButton (slot);
            }
        },
        [self] { if (self != nullptr) self->closeStateMenu(); });
    menu->setSize (stateMenuWidth, stateMenuHeight);

    // The button's area in editor coordinates, raised 12 px, is where the callout points.
    const auto target = getLocalArea (&slotButton, slotButton.getLocalBounds()).translated (0, -12);
    // The box takes ownership of the menu; keeping it in `stateMenuCallout` lets `closeStateMenu`
    // and the next `showStateMenu` find it.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (menu), target, this);
    styleCallout (box);
    fadeInCallout (box);

    stateMenuCallout = &box;
    layoutOverlays();
}

void KorvaAudioProcessorEditor::closeStateMenu()
{
    // The rest touches components, so it runs only when `onMessageThreadOrPosted` returns true.
    if (! onMessageThreadOrPosted (&KorvaAudioProcessorEditor::closeStateMenu))
        return;

    if (auto* box = stateMenuCallout.getComponent())
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        // Stops any fade already running on the box, without jumping it to that fade's end, so a
        // new fade starts from where it is.
        animator.cancelAnimation (box, false);
        box->removeComponentListener (this);
        // The box stops taking clicks at once, so its buttons cannot be used while it fades.
        box->setInterceptsMouseClicks (false, false);

        if (closing)
        {
            dismissStateMenu (*box);
        }
        else
        {
            // With a proxy component, JUCE fades an image of the box to alpha 0 over 250 ms, which
            // is why the box itself can be hidden right away.
            if (box->isShowing())
                animator.animateComponent (box, box->getBounds(), 0.0f, stateMenuFadeMs, true, 1.0, 1.0);

            box->setVisible (false);

            juce::Component::SafePointer<juce::CallOutBox> weakBox (box);
            fadingStateMenus.push_back (weakBox);
            // The delay equals the fade, so the box is dismissed just as its image disappears; the
            // weak pointer skips a box already deleted.
            delayedCalls.callAfter (stateMenuFadeMs, [weakBox]
            {
                if (auto* fadedOut = weakBox.getComponent())
                    dismissStateMenu (*fadedOut);
            });
        }
    }

    // A modal box must not outlive the editor: the delayed dismissals of those still fading out
    // go with the editor, so they are dismissed now.
    if (closing)
        for (auto& fading : fadingStateMenus)
            if (auto* box = fading.getComponent())
                dismissStateMenu (*box);

    // Drops entries whose box is already gone, since a deleted component's `SafePointer` compares
    // equal to null.
    fadingStateMenus.erase (std::remove (fadingStateMenus.begin(), fadingStateMenus.end(), nullptr),
                            fadingStateMenus.end());
    stateMenuCallout = nullptr;
}

//==============================================================================
bool KorvaAudioProcessorEditor::copySlotToClipboard (int slot)
{
    // The result decides whether the menu's action flashes the button.
    return StateClipboard::instance().copyFromSlot (processor, clampSlot (slot));
}

bool KorvaAudioProcessorEditor::pasteIntoSlot (int slot)
{
    slot = clampSlot (slot);

    if (! StateClipboard::instance().pasteIntoSlot (processor, slot))
        return false;

    refreshSlotName (slot);
    return true;
}

void KorvaAudioProcessorEditor::flashSlotButton (int slot)
{
    if (! canBeSeen())
        return;

    // Slot 0 is A; any other clamped slot is B.
    auto& button = clampSlot (slot) == 0 ? slotAButton : slotBButton;
    // The overlay joins the button's parent, so `button.getBounds()` is in the overlay's
    // coordinates too.
    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : this;

    slotFlash.setFillColour (juce::Colour (0xFFFFFFFFu));
    const auto& radii = button.getCornerRadii();
    // The flash copies the button's four corner radii so its shape matches the button.
    slotFlash.setCornerRadii (radii[0], radii[1], radii[2], radii[3]);

    if (slotFlash.getParentComponent() != parent)
        parent->addChildComponent (slotFlash);

    slotFlash.setBounds (button.getBounds());
    slotFlash.toFront (false);
    slotFlash.flash (60, 0.4f, 260, 2);
    layoutOverlays();
}

//==============================================================================
void KorvaAudioProcessorEditor::readSlotNames()
{
    {
        // Both keys are read under one lock hold, so they come from the same moment.
        const juce::ScopedLock sl (processor.getSlotLock());
        slotPresetKeys = { processor.getSlotPresetKey (0), processor.getSlotPresetKey (1) };
    }

    ensureSlotBaseline (0);
    ensureSlotBaseline (1);
}

void KorvaAudioProcessorEditor::refreshSlotName (int slot)
{
    slot = clampSlot (slot);

    {
        const juce::ScopedLock sl (processor.getSlotLock());
        slotPresetKeys[(size_t) slot] = processor.getSlotPresetKey (slot);
    }

    ensureSlotBaseline (slot);
    markPresetDisplayDirty();
}

void KorvaAudioProcessorEditor::ensureSlotBaseline (int slot)
{
    slot = clampSlot (slot);
    juce::MemoryBlock baseline;

    {
        const juce::ScopedLock sl (processor.getSlotLock());
        // An empty block means the slot has no baseline yet.
        baseline = processor.getSlotBaselineBlob (slot);

        // A slot without a baseline is re-based on the current values, which leaves it clean.
        if (baseline.isEmpty())
        {
            processor.captureSlotBaseline (slot);
            baseline = processor.getSlotBaselineBlob (slot);
        }
    }

    // Stays false when even a fresh capture gave an empty baseline, so `refreshSlotBaseline` tries
    // again later.
    baselineEnsured[(size_t) slot] = ! baseline.isEmpty();
}

void KorvaAudioProcessorEditor::refreshSlotBaseline (int slot)
{
    // Unlike the other methods, out-of-range slots are ignored here rather than clamped, and slots
    // that already have a baseline cost nothing.
    if (slot < 0 || slot > 1 || baselineEnsured[(size_t) slot])
        return;

    ensureSlotBaseline (slot);
    markPresetDisplayDirty();
}

void KorvaAudioProcessorEditor::updateSlotHighlight()
{
    const auto slot = activeSlot();
    slotAButton.setHighlighted (slot == 0);
    // Any slot other than 0 highlights B.
    slotBButton.setHighlighted (slot != 0);
}

void KorvaAudioProcessorEditor::markPresetDisplayDirty()
{
    // The redraw is deferred: the poller, or `showCurrentState` after a hidden period, consumes
    // this flag and calls `updatePresetDisplay`.
    presetDisplayPending = true;
    poller.request();
}

void KorvaAudioProcessorEditor::updatePresetDisplay()
{
    // The list is built once, the first time a library exists.
    if (! presetListBuilt && presetLibrary != nullptr)
        buildPresetList();

    const auto slot = activeSlot();
    // Trimmed, so a key of only spaces counts as empty.
    auto key = slotPresetKeys[(size_t) slot].trim();

    // A preset deleted or moved outside the editor leaves the slot.
    if (isSlotPresetMissing (presetLibrary, key))
    {
        slotPresetKeys[(size_t) slot] = {};
        // Cleared in the processor too, so the missing key is not read back into the slot later.
        processor.setSlotPresetKey (slot, {});
        key = {};
    }

    presetDisplay.setText (slotDisplayText (key, processor.isSlotDirty (slot)));
}
