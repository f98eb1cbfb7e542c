/*
 * Builds and tears down the plug-in's main window. The constructor wires the knobs, buttons and
 * panels to the processor's parameter tree through attachments, callbacks and listeners, and reads
 * preset, slot, panel and developer state from the processor. Children are added in a set order,
 * because later ones paint above earlier ones: knobs, then top bar, flashes, panels, meters and
 * the bypass dim. setSize comes next, and only after it are the mod background and dim brought in
 * line with the parameters. The destructor stops timers, animations and callbacks first, then
 * drops attachments, parameter listeners, overlays, look-and-feels and the key listener.
 */
#include "KorvaAudioProcessorEditor.h"

#include "editor/commands/KnobTexts.h"
#include "editor/commands/ModeButtonTexts.h"
#include "editor/commands/VersionText.h"
#include "editor/looks/TavrixHitboxLNF.h"
#include "kit/automation/ParameterTag.h"
#include "kit/dialogs/EmbeddedDialogHost.h"
#include "kit/xerrors/HostWindowErrorFilter.h"
#include "processor/ParameterIds.h"

#include <BinaryData.h>

namespace
{
    // Shared by the label setups and the hit-box button. transparent has zero alpha, so the button
    // draws nothing in its own colours.
    const juce::Colour labelWhite { 0xFFFFFFFFu };
    const juce::Colour transparent { 0x00000000u };
} // namespace

// processor and presetLibrary are set before the body, which uses both. presetLibrary may be null,
// and then no preset list is built.
KorvaAudioProcessorEditor::KorvaAudioProcessorEditor (KorvaAudioProcessor& processorToEdit)
    : tavAaxAutomation::Editor (processorToEdit),
      processor (processorToEdit),
      presetLibrary (processorToEdit.getPresetLibrary())
{
    // Before the host puts the window in one of its own, which it may destroy at any time.
    TavUI::filterHostWindowErrors();

    // Keeps the shortcuts button in step with the processor's shortcut flag. The subscription is
    // dropped first thing in the destructor.
    tavUiShortcuts::bindShortcutFlag (processor.getShortcutFlagWord(), processor.wrapperType, shortcutSubscription,
                                      [this] { syncShortcutsButton(); });

    // The controls with attachments are tagged when their attachment is made.
    tavAaxAutomation::tagParameterControl (limiterModeButton, processor.parameters, ParameterIds::safeLimiterMode);
    // The limiter button and the two sidechain filter controls get no attachment from this editor,
    // so they are tagged here directly.
    tavAaxAutomation::tagParameterControl (scHpfControl, processor.parameters, ParameterIds::hpfSidechain);
    tavAaxAutomation::tagParameterControl (scLpfControl, processor.parameters, ParameterIds::lpfSidechain);

    // Set on the editor so that children without their own look-and-feel inherit it. The
    // destructor clears it after detaching the hit-box look-and-feel.
    setLookAndFeel (&knobLookAndFeel);
    // Registered for nested children too, so mouse events on any child also reach
    // infoPanelAutoClose.
    addMouseListener (&infoPanelAutoClose, true);

    presetListBuilt = false;
    // Keys of the presets held in slot 0 (A) and slot 1 (B), read from the processor before the
    // list is built and the display updated.
    slotPresetKeys = { processor.getSlotPresetKey (0), processor.getSlotPresetKey (1) };
    if (presetLibrary != nullptr)
        buildPresetList();

    // The parameters this editor follows as a listener. The destructor removes exactly this list,
    // so an ID added here is both registered and released.
    listenedParameterIds = { ParameterIds::inGain, ParameterIds::outGain, ParameterIds::attack, ParameterIds::release,
                             ParameterIds::ratio, ParameterIds::drive, ParameterIds::detail, ParameterIds::depth,
                             ParameterIds::releaseShape, ParameterIds::mix, ParameterIds::dualMono,
                             ParameterIds::vintageMode, ParameterIds::safeLimiterMode, ParameterIds::hpfSidechain,
                             ParameterIds::lpfSidechain, ParameterIds::inputTrafo, ParameterIds::outputTrafo,
                             ParameterIds::bypass };

    readSlotNames();
    updatePresetDisplay();

    // Decoded once per process; every editor shares the cached images.
    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::KORVA_BG_png, BinaryData::KORVA_BG_pngSize);
    // The modulation background starts hidden at level 0, ignores clicks and is sent behind every
    // other child. setModBackground, called after setSize, decides its final state.
    modBackgroundImage = juce::ImageCache::getFromMemory (BinaryData::Korva_BG_MOD_png, BinaryData::Korva_BG_MOD_pngSize);
    modBackground.setImage (modBackgroundImage);
    addChildComponent (modBackground);
    modBackground.setInterceptsMouseClicks (false, false);
    modBackground.setLevel (0.0f);
    modBackground.setVisible (false);
    modBackground.toBack();

    // Order matters for z-order: each child added later paints above those added before it.
    setUpKnobs();
    setUpTopBar();

    // Both flashes are white and start hidden. The preset flash has square corners; the slot flash
    // has 12-pixel corners like the slot buttons.
    presetFlash.setVisible (false);
    presetFlash.setFillColour (juce::Colour (0xFFFFFFFFu));
    presetFlash.setCornerRadius (0.0f);
    addChildComponent (presetFlash);
    slotFlash.setVisible (false);
    slotFlash.setFillColour (juce::Colour (0xFFFFFFFFu));
    slotFlash.setCornerRadius (12.0f);
    addChildComponent (slotFlash);

    // The advanced panel is added before the info and developer panels, so those paint above it.
    // setUpInfoAndDevPanels also puts the version label inside it.
    setUpAdvancedPanel();
    setUpInfoAndDevPanels();

    // An ID the tree does not hold is skipped here, but the destructor still passes it to
    // removeParameterListener.
    for (const auto& id : listenedParameterIds)
        if (findParameter (id) != nullptr)
            processor.parameters.addParameterListener (id, this);

    addAndMakeVisible (grMeter);
    addAndMakeVisible (peakMeter);
    // The meters are added late and then sent to the back, so the knobs and panels stay above
    // them.
    grMeter.toBack();
    peakMeter.toBack();

    // A black, square overlay that starts hidden and lets clicks through while still able to take
    // keyboard focus. updateBypassDim, after setSize, decides whether it shows.
    addChildComponent (bypassDim);
    bypassDim.setVisible (false);
    bypassDim.setInterceptsMouseClicks (false, false);
    bypassDim.setWantsKeyboardFocus (true);
    bypassDim.setFillColour (juce::Colour (0xFF000000u));
    bypassDim.setCornerRadius (0.0f);

    // setSize triggers resized, so every child added so far gets its bounds here, before the mod
    // background and dim are set from the parameters.
    setSize (designWidth, designHeight);

    setModBackground();
    updateBypassDim();

    // A host shows the editor only after building it; focus can be taken only once it is showing.
    setWantsKeyboardFocus (true);
    if (isShowing())
        grabKeyboardFocus();

    // The listener gets the shortcut flag word and a callback that reports whether text entry is
    // active. It is removed and destroyed at the very end of the destructor.
    keyListener = std::make_unique<TavDialog::InfoKeyListener> (*this, processor.getShortcutFlagWord(),
                                                                [this] { return isTextEntryActive(); });
    addKeyListener (keyListener.get());

    // Seeds the limiter button's mode from the raw parameter value, or 0 if the tree lacks the
    // parameter. The cast truncates, so 1.7 would give mode 1.
    limiterModeButton.getProperties().set ("modeIndex", (int) rawValue (ParameterIds::safeLimiterMode, 0.0f));
    limiterModeButton.repaint();

    // Records the processor's state-change count as it stands when the editor opens.
    lastStateChangeCount = processor.getStateChangeCounter();
    followViewability (viewabilityWatch.isViewable());

    // Runs last, once the preset and slot buttons it pairs exist.
    setUpJoinedUnderlay();
}

void KorvaAudioProcessorEditor::setUpJoinedUnderlay()
{
    // Three joined pairs: previous with display, display with next, and slot A with slot B.
    joinedUnderlay.setPair (0, &prevPresetButton, &presetDisplay);
    joinedUnderlay.setPair (1, &presetDisplay, &nextPresetButton);
    joinedUnderlay.setPair (2, &slotAButton, &slotBButton);
    joinedUnderlay.setUnderlayColour (juce::Colour (0xFF383838u));
    joinedUnderlay.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (joinedUnderlay);
    // Covers the whole design area and takes no clicks, so the pairs can be drawn wherever the
    // buttons sit.
    joinedUnderlay.setBounds (0, 0, designWidth, designHeight);
    // Placed directly behind the previous-preset button, so it draws under the joined buttons but
    // above the children further back.
    joinedUnderlay.toBehind (&prevPresetButton);
}

KorvaAudioProcessorEditor::~KorvaAudioProcessorEditor()
{
    // Goes first, so the shortcut callback cannot call syncShortcutsButton while the editor is
    // being torn down.
    tavUiShortcuts::unsubscribeShortcutFlag (shortcutSubscription);
    poller.stopTimer();
    poller.cancel();
    // Set before closeStateMenu and closePresetBrowser run, so it already reads true during them.
    closing = true;
    closeStateMenu();
    closePresetBrowser();
    stopTimer();
    removeMouseListener (&infoPanelAutoClose);

    // Only this editor's own animations: another open instance may be fading at the same time.
    // Cancelling a fade deletes its proxy image, a sibling, so the walk goes over a copy of the
    // children that notices a child deleted meanwhile.
    auto& desktopAnimator = juce::Desktop::getInstance().getAnimator();
    // A std::function lets the lambda call itself. Passing false leaves each component where its
    // animation had it, rather than moving it to its end position.
    std::function<void (juce::Component&)> cancelAnimations = [&] (juce::Component& component)
    {
        desktopAnimator.cancelAnimation (&component, false);
        const std::vector<juce::Component::SafePointer<juce::Component>> children (component.getChildren().begin(),
                                                                                  component.getChildren().end());
        for (const auto& child : children)
            if (auto* stillThere = child.getComponent())
                cancelAnimations (*stillThere);
    };
    cancelAnimations (*this);
    // The editor's own panel animator is cleared the same way, also without moving components to
    // their end positions.
    panelAnimator.cancelAllAnimations (false);

    // Cancels a pending asynchronous update, so the update callback cannot run on an editor
    // partway through destruction.
    cancelPendingUpdate();
    // Clears the button callbacks and listeners before the attachments go, so no button event
    // reaches this editor while they are reset.
    tearDownCallbacks();

    // Attachments are reset here, before the parameter listeners are removed and before the
    // controls are destroyed as members after this body.
    inGainAttachment.reset();
    outGainAttachment.reset();
    attackAttachment.reset();
    releaseAttachment.reset();
    ratioAttachment.reset();
    driveAttachment.reset();
    releaseShapeAttachment.reset();
    mixAttachment.reset();
    detailAttachment.reset();
    depthAttachment.reset();
    modAttachment.reset();
    bypassAttachment.reset();
    channelModeAttachment.reset();
    trafoInAttachment.reset();
    trafoOutAttachment.reset();

    // The ratio slider's pointer to its label and the label's editor callbacks are cleared, and
    // any open inline knob editor is closed, while slider and label both still exist.
    ratioSlider.setValueLabel (nullptr);
    ratioValueLabel.onEditorShow = nullptr;
    ratioValueLabel.onEditorHide = nullptr;
    for (auto* knob : knobSliders())
        knob->closeInlineEditor();

    // Removes every listed ID, including any the constructor skipped because the tree lacked it.
    for (const auto& id : listenedParameterIds)
        processor.parameters.removeParameterListener (id, this);

    // Each overlay loses its look-and-feel and, if it is a dialog host, its dismiss callback. It
    // is removed only if this editor is still its parent.
    for (auto* overlay : overlayStack.hosts())
    {
        overlay->setLookAndFeel (nullptr);
        if (auto* dialogHost = dynamic_cast<TavDialog::EmbeddedDialogHost*> (overlay))
            dialogHost->setDismissCallback (nullptr);
        if (overlay->getParentComponent() == this)
            removeChildComponent (overlay);
    }
    overlayStack.clear();

    // The hit-box look-and-feel is detached from the button before it is destroyed. The editor's
    // own look-and-feel is cleared after that.
    infoPanelToggle.setLookAndFeel (nullptr);
    hitboxLookAndFeel.reset();
    setLookAndFeel (nullptr);

    // Removed before it is destroyed, so the editor never holds a dangling key listener.
    removeKeyListener (keyListener.get());
    keyListener.reset();
}

//==============================================================================
void KorvaAudioProcessorEditor::setUpKnobs()
{
    auto& state = processor.parameters;

    // Holds references, so assigning k.attachment stores into the editor's own attachment member.
    struct KnobSetUp { InteractiveSlider& knob; const char* type; const char* id; SliderAttachment& attachment; bool jost; float height; };
    // The gain knobs use the Jost value font at 26 px, attack and release use 14 px, and all four
    // draw their values bold.
    const KnobSetUp rotaryKnobs[] {
        { inGainKnob, "red", ParameterIds::inGain, inGainAttachment, true, 26.0f },
        { outGainKnob, "red", ParameterIds::outGain, outGainAttachment, true, 26.0f },
        { attackKnob, "black", ParameterIds::attack, attackAttachment, false, 14.0f },
        { releaseKnob, "black", ParameterIds::release, releaseAttachment, false, 14.0f },
    };

    for (const auto& k : rotaryKnobs)
    {
        setUpKnob (k.knob, k.type);
        k.knob.valueFontJost = k.jost;
        k.knob.valueFontBold = true;
        k.knob.valueFontHeight = k.height;
        k.attachment = makeSliderAttachment (state, k.id, k.knob);
    }

    attackKnob.textFromValue = [] (double v) { return KnobTexts::attackValueText (v); };
    releaseKnob.textFromValue = [] (double v) { return KnobTexts::releaseValueText (v); };

    setUpRatioSlider();

    // Shared by drive, release shape and mix, which all show and accept their values as a
    // percentage.
    const auto percentText = [] (double v) { return KnobTexts::percentValueText (v); };
    const auto percentEntry = [] (const juce::String& text, double current) { return KnobTexts::percentTextEntry (text, current); };

    // Common styling for the smaller knobs: bold value text at 14 px.
    const auto setUpOrangeOrBlack = [this] (InteractiveSlider& knob, const char* type)
    {
        setUpKnob (knob, type);
        knob.valueFontBold = true;
        knob.valueFontHeight = 14.0f;
    };

    setUpOrangeOrBlack (driveKnob, "orange");
    driveKnob.textFromValue = percentText;
    driveKnob.valueFromText = percentEntry;
    driveAttachment = makeSliderAttachment (state, ParameterIds::drive, driveKnob);

    // Detail's texts scale by the range the attachment has just given the slider.
    setUpOrangeOrBlack (detailKnob, "orange");
    detailAttachment = makeSliderAttachment (state, ParameterIds::detail, detailKnob);
    // Captured by value when the editor is built. For example, if the attachment gives the slider
    // a maximum of 12, both texts scale against 12.
    const auto detailMaximum = detailKnob.getMaximum();
    detailKnob.textFromValue = [detailMaximum] (double v) { return KnobTexts::detailValueText (v, detailMaximum); };
    detailKnob.valueFromText = [detailMaximum] (const juce::String& text, double current)
    {
        return KnobTexts::detailTextEntry (text, current, detailMaximum);
    };

    // Depth gets no text functions of its own.
    setUpOrangeOrBlack (depthKnob, "orange");
    depthAttachment = makeSliderAttachment (state, ParameterIds::depth, depthKnob);

    setUpOrangeOrBlack (releaseShapeKnob, "black");
    releaseShapeKnob.textFromValue = percentText;
    releaseShapeKnob.valueFromText = percentEntry;
    releaseShapeAttachment = makeSliderAttachment (state, ParameterIds::releaseShape, releaseShapeKnob);

    setUpOrangeOrBlack (mixKnob, "black");
    mixKnob.textFromValue = percentText;
    mixKnob.valueFromText = percentEntry;
    mixAttachment = makeSliderAttachment (state, ParameterIds::mix, mixKnob);
}

void KorvaAudioProcessorEditor::setUpRatioSlider()
{
    addAndMakeVisible (ratioSlider);
    // A vertically dragged rotary with no text box, no scroll wheel and no jump to the click
    // point; its value is shown in ratioValueLabel instead.
    ratioSlider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    ratioSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    ratioSlider.setScrollWheelEnabled (false);
    ratioSlider.setSliderSnapsToMousePosition (false);
    ratioSlider.getProperties().set ("knob_type", "slider");
    // Fine dragging uses 2500 against 300, about 8.3 times the normal distance.
    ratioSlider.dragDistance = 300;
    ratioSlider.fineDragDistance = 2500;
    ratioAttachment = makeSliderAttachment (processor.parameters, ParameterIds::ratio, ratioSlider);
    ratioSlider.textFromValue = [] (double v) { return KnobTexts::ratioValueText (v); };

    ratioValueLabel.setText ("ratio", juce::dontSendNotification);
    ratioValueLabel.setFont (montserratLightFont (18.0f));
    ratioValueLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFE6E7E8u));
    ratioValueLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (ratioValueLabel);

    // The slider holds a pointer to this label, which is why the destructor clears it before
    // either is destroyed.
    ratioSlider.setValueLabel (&ratioValueLabel);
    ratioSlider.valueFontHeight = 16.0f;
    ratioSlider.showValueText = false;
    // Caption and value fade in within 1 ms, which is practically instant, while the value fades
    // out over 250 ms.
    ratioSlider.captionFadeOutMs = 1;
    ratioSlider.valueFadeInMs = 1;
    ratioSlider.valueFadeOutMs = 250;
    ratioSlider.captionFadeInMs = 1;

    // Edits start on double-click only, and losing focus discards the typed text.
    ratioValueLabel.setEditable (false, true, true);
    // The text editor is styled when it opens, and its text is applied to the ratio when it
    // closes.
    ratioValueLabel.onEditorShow = [this] { styleRatioLabelEditor(); };
    ratioValueLabel.onEditorHide = [this] { applyRatioLabelText(); };
}

void KorvaAudioProcessorEditor::setUpTopBar()
{
    setUpBarButton (prevPresetButton, false);
    // The arrow buttons never take keyboard focus, so clicking them leaves focus where it was.
    prevPresetButton.setWantsKeyboardFocus (false);
    setUpBarButton (nextPresetButton, false);
    nextPresetButton.setWantsKeyboardFocus (false);

    setUpBarButton (presetDisplay, false);
    presetDisplay.brightText = true;
    // Fires on mouse-down rather than on release.
    presetDisplay.setTriggeredOnMouseDown (true);
    presetDisplay.getProperties().set ("isPresetDisplay", true);

    setUpBarButton (slotAButton, false);
    setUpBarButton (slotBButton, false);
    setUpBarButton (advancedToggleButton, true);
    setUpBarButton (bypassButton, true);

    // Right-clicking slot A opens the state menu for slot 0, and slot B for slot 1.
    updateSlotHighlight();
    slotAButton.onRightMouseDown = [this] (const juce::MouseEvent&) { showStateMenu (0, slotAButton); };
    slotBButton.onRightMouseDown = [this] (const juce::MouseEvent&) { showStateMenu (1, slotBButton); };

    bypassAttachment = makeButtonAttachment (processor.parameters, ParameterIds::bypass, bypassButton);

    prevPresetButton.brightText = true;
    nextPresetButton.brightText = true;
    presetDisplay.brightText = true;

    // Previous and slot A share one corner pattern and next and slot B its mirror, while the
    // display has none, so each pair reads as one joined shape.
    prevPresetButton.setCornerRadii (12.0f, 0.0f, 12.0f, 0.0f);
    nextPresetButton.setCornerRadii (0.0f, 12.0f, 0.0f, 12.0f);
    presetDisplay.setCornerRadii (0.0f, 0.0f, 0.0f, 0.0f);
    for (auto* button : { &slotAButton, &slotBButton, &advancedToggleButton, &bypassButton })
        button->setCornerRadius (12.0f);
    // Overrides the uniform radius just given to the two slots, leaving advanced and bypass
    // rounded on all corners.
    slotAButton.setCornerRadii (12.0f, 0.0f, 12.0f, 0.0f);
    slotBButton.setCornerRadii (0.0f, 12.0f, 0.0f, 12.0f);
}

void KorvaAudioProcessorEditor::setUpAdvancedPanel()
{
    addChildComponent (advancedPanel);
    advancedPanel.setVisible (false);

    // Restores the panel's open state from the processor. When open, the toggle shows "-" and the
    // panel is fully opaque; when closed, it shows "+" and the panel is hidden at alpha 0.
    const auto open = processor.getUiAdvPanelOpen();
    advancedToggleButton.setToggleState (open, juce::dontSendNotification);
    advancedToggleButton.setText (open ? "-" : "+");
    advancedPanel.setVisible (open);
    advancedPanel.setAlpha (open ? 1.0f : 0.0f);
    // Brought forward without taking keyboard focus.
    if (open)
        advancedPanel.toFront (false);

    setUpPanelToggle (channelModeButton, ParameterIds::dualMono, "STEREO", channelModeAttachment);
    setUpPanelToggle (modButton, ParameterIds::vintageMode, "MOD", modAttachment);

    updateChannelModeText();
    updateModText();

    advancedPanel.addAndMakeVisible (limiterModeButton);
    limiterModeButton.roleStyle = true;
    limiterModeButton.setCornerRadius (12.0f);
    limiterModeButton.brightText = false;
    // The button keeps no toggle state; its clicks reach the editor through the listener added
    // next.
    limiterModeButton.setToggleable (false);
    limiterModeButton.addListener (this);
    // Truncated to an int mode index, or 0 if the parameter is missing, then used for the role
    // properties and the button text.
    const auto limiterIndex = (int) rawValue (ParameterIds::safeLimiterMode, 0.0f);
    limiterModeButton.getProperties().set ("role", "clip");
    limiterModeButton.getProperties().set ("roleId", 1);
    limiterModeButton.getProperties().set ("modeIndex", limiterIndex);
    limiterModeButton.setText (limiterModeText (limiterIndex));

    // The high-pass control reads and writes its parameter in Hz through these callbacks, and it
    // brackets each drag with a gesture on its parameter ID.
    scHpfControl.setVisible (true);
    advancedPanel.addAndMakeVisible (scHpfControl);
    scHpfControl.configure (ScFilterSettings::highPass());
    scHpfControl.setCallbacks ([this] { return hpfGetHz(); }, [this] (float hz) { hpfSetHz (hz); },
                               [this] { beginSidechainGesture (ParameterIds::hpfSidechain); },
                               [this] { endSidechainGesture (ParameterIds::hpfSidechain); });

    scLpfControl.setVisible (true);
    advancedPanel.addAndMakeVisible (scLpfControl);
    scLpfControl.configure (ScFilterSettings::lowPass());
    scLpfControl.setCallbacks ([this] { return lpfGetHz(); }, [this] (float hz) { lpfSetHz (hz); },
                               [this] { beginSidechainGesture (ParameterIds::lpfSidechain); },
                               [this] { endSidechainGesture (ParameterIds::lpfSidechain); });

    setUpPanelToggle (trafoInButton, ParameterIds::inputTrafo, "TRAFO IN", trafoInAttachment);
    setUpPanelToggle (trafoOutButton, ParameterIds::outputTrafo, "TRAFO OUT", trafoOutAttachment);

    // Added to the advanced panel, so they show and hide with it.
    advancedPanel.addAndMakeVisible (releaseShapeKnob);
    advancedPanel.addAndMakeVisible (mixKnob);

    // Captions for the two panel knobs: "dc" for release shape and "mix" for mix.
    const std::pair<juce::Label*, const char*> knobLabels[] { { &releaseShapeLabel, "dc" }, { &mixLabel, "mix" } };

    for (const auto& [label, text] : knobLabels)
    {
        label->setText (text, juce::dontSendNotification);
        label->setFont (montserratMediumFont (15.0f));
        label->setColour (juce::Label::textColourId, labelWhite);
        label->setJustificationType (juce::Justification::centred);
        advancedPanel.addAndMakeVisible (*label);
    }
}

void KorvaAudioProcessorEditor::setUpInfoAndDevPanels()
{
    addChildComponent (infoPanel);
    infoPanel.setOpaque (false);
    infoPanel.setVisible (false);

    addAndMakeVisible (infoPanelToggle);
    // With no text and all four colours transparent, the toggle shows only the hit-box
    // look-and-feel's highlight.
    infoPanelToggle.setButtonText ({});
    for (auto id : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                     juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        infoPanelToggle.setColour (id, transparent);
    infoPanelToggle.setWantsKeyboardFocus (false);
    // Owned by the editor. The destructor detaches it from the button before resetting it.
    hitboxLookAndFeel = std::make_unique<TavrixHitboxLNF>();
    infoPanelToggle.setLookAndFeel (hitboxLookAndFeel.get());
    infoPanelToggle.onClick = [this] { toggleInfoPanel(); };

    // Brings the advanced toggle in front of the hit-box just added over the corner, and asks for
    // focus too.
    advancedToggleButton.toFront (true);

    const std::pair<BarButton*, const char*> infoButtons[] {
        { &manualButton, "manual" }, { &websiteButton, "website" }, { &shortcutsButton, "shortcut" }
    };
    for (const auto& [button, role] : infoButtons)
    {
        infoPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->setCornerRadius (12.0f);
        button->roleStyle = true;
        button->brightText = true;
        button->getProperties().set ("role", role);
    }
    // Runs once the button has its role set. Later flag changes arrive through the subscription
    // made in the constructor.
    syncShortcutsButton();

    addChildComponent (devPanel);
    devPanel.setOpaque (false);
    devPanel.setVisible (false);

    const std::pair<BarButton*, const char*> devButtons[] {
        { &devReleaseModeButton, "devReleaseMode" }, { &devV3Button, "devV3" }
    };
    for (const auto& [button, role] : devButtons)
    {
        devPanel.addAndMakeVisible (*button);
        button->addListener (this);
        // The developer buttons toggle on each click, and their onClick handlers pass the new
        // state to the processor.
        button->setClickingTogglesState (true);
        button->setCornerRadius (12.0f);
        button->roleStyle = true;
        button->brightText = false;
        button->getProperties().set ("role", role);
    }
    devReleaseModeButton.onClick = [this] { processor.setDevReleaseMode (devReleaseModeButton.getToggleState()); };
    devV3Button.onClick = [this] { processor.setDevV3 (devV3Button.getToggleState()); };

    setUpDevKnob (devSpeedKnob, devSpeedLabel, "SPEED");
    setUpDevKnob (devTailKnob, devTailLabel, "TAIL");
    setUpDevKnob (devDcKnob, devDcLabel, "DC");

    // Every editor starts the developer values afresh.
    devReleaseModeButton.setToggleState (false, juce::dontSendNotification);
    // Release mode starts off and disabled, and the processor is told so. V3 starts from the
    // processor's own value and stays enabled.
    devReleaseModeButton.setEnabled (false);
    devV3Button.setToggleState (processor.getDevV3(), juce::dontSendNotification);
    devV3Button.setEnabled (true);
    for (auto* knob : { &devSpeedKnob, &devTailKnob, &devDcKnob })
        knob->setValue (50.0, juce::dontSendNotification);
    processor.setDevReleaseMode (false);
    pushDevTuning();

    // Placed in the advanced panel and lets clicks pass through.
    advancedPanel.addAndMakeVisible (versionLabel);
    versionLabel.setText (versionText(), juce::dontSendNotification);
    versionLabel.setFont (montserratBoldFont (16.0f));
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFBE1E2Cu));
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setInterceptsMouseClicks (false, false);
}

void KorvaAudioProcessorEditor::tearDownCallbacks()
{
    // Clears the lambdas that capture this, and removes the editor as a listener from each of the
    // seventeen buttons.
    slotAButton.onRightMouseDown = nullptr;
    slotBButton.onRightMouseDown = nullptr;
    infoPanelToggle.onClick = nullptr;
    devReleaseModeButton.onClick = nullptr;
    devV3Button.onClick = nullptr;

    for (auto* button : { &prevPresetButton, &nextPresetButton, &presetDisplay, &slotAButton, &slotBButton,
                          &advancedToggleButton, &bypassButton, &modButton, &channelModeButton, &limiterModeButton,
                          &trafoInButton, &trafoOutButton, &manualButton, &websiteButton, &shortcutsButton,
                          &devReleaseModeButton, &devV3Button })
        button->removeListener (this);
}

// The ten sliders that can have an inline editor, ratio included; the destructor closes any editor
// still open on them.
std::array<InteractiveSlider*, 10> KorvaAudioProcessorEditor::knobSliders() noexcept
{
    return { &inGainKnob, &outGainKnob, &attackKnob, &releaseKnob, &ratioSlider,
             &driveKnob, &releaseShapeKnob, &mixKnob, &detailKnob, &depthKnob };
}

// Returns null for an ID the tree does not hold, which the constructor uses to skip listening.
juce::RangedAudioParameter* KorvaAudioProcessorEditor::findParameter (const juce::String& parameterID) const
{
    return processor.parameters.getParameter (parameterID);
}

// Reads the stored atomic value in the parameter's own units, not 0..1, or returns fallback when
// the ID is unknown. For example, a missing safeLimiterMode with fallback 0 gives 0.
float KorvaAudioProcessorEditor::rawValue (const juce::String& parameterID, float fallback) const
{
    if (auto* raw = processor.parameters.getRawParameterValue (parameterID))
        return raw->load();

    return fallback;
}
