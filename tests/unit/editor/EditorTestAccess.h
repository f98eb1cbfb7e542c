/*
 * Gives the unit tests direct access to the editor's private controls, labels, panels, pending
 * flags and preset state, and forwards calls to its private methods, through one object that holds
 * only a reference to a live editor. Every accessor returns a reference or a raw pointer into that
 * editor, so a test that writes through it changes the editor's own state, and the editor must
 * outlive the access object. timersBesideTheComponents reports the run state of the timers a walk
 * of the component tree would miss, adding one entry for each dialog host found in the overlay
 * stack. ScFilterControlTestAccess invokes a sidechain control's gesture callbacks directly,
 * without mouse events.
 */
#pragma once

#include "editor/KorvaAudioProcessorEditor.h"
#include "kit/dialogs/ModalTransitionHost.h"

#include <utility>
#include <vector>

// The editor's members as the tests reach them, without making them public.
struct KorvaAudioProcessorEditorTestAccess
{
    using Editor = KorvaAudioProcessorEditor;

    // Only a reference is stored, so the access object is cheap to create per test but becomes
    // dangling once the editor is destroyed.
    explicit KorvaAudioProcessorEditorTestAccess (Editor& e) : editor (e) {}

    InteractiveSlider& inGainKnob()          { return editor.inGainKnob; }
    InteractiveSlider& outGainKnob()         { return editor.outGainKnob; }
    InteractiveSlider& attackKnob()          { return editor.attackKnob; }
    InteractiveSlider& releaseKnob()         { return editor.releaseKnob; }
    InteractiveSlider& ratioSlider()         { return editor.ratioSlider; }
    InteractiveSlider& driveKnob()           { return editor.driveKnob; }
    InteractiveSlider& detailKnob()          { return editor.detailKnob; }
    InteractiveSlider& depthKnob()           { return editor.depthKnob; }
    InteractiveSlider& releaseShapeKnob()    { return editor.releaseShapeKnob; }
    InteractiveSlider& mixKnob()             { return editor.mixKnob; }
    InteractiveSlider& devSpeedKnob()        { return editor.devSpeedKnob; }
    InteractiveSlider& devTailKnob()         { return editor.devTailKnob; }
    InteractiveSlider& devDcKnob()           { return editor.devDcKnob; }
    juce::Label& ratioValueLabel()           { return editor.ratioValueLabel; }
    juce::Label& versionLabel()              { return editor.versionLabel; }
    juce::Label& releaseShapeLabel()         { return editor.releaseShapeLabel; }
    juce::Label& mixLabel()                  { return editor.mixLabel; }
    juce::Label& devSpeedLabel()             { return editor.devSpeedLabel; }
    juce::Label& devTailLabel()              { return editor.devTailLabel; }
    juce::Label& devDcLabel()                { return editor.devDcLabel; }
    BarButton& presetDisplay()               { return editor.presetDisplay; }
    BarButton& prevPresetButton()            { return editor.prevPresetButton; }
    BarButton& nextPresetButton()            { return editor.nextPresetButton; }
    BarButton& slotAButton()                 { return editor.slotAButton; }
    BarButton& slotBButton()                 { return editor.slotBButton; }
    BarButton& advancedToggleButton()        { return editor.advancedToggleButton; }
    BarButton& bypassButton()                { return editor.bypassButton; }
    BarButton& modButton()                   { return editor.modButton; }
    BarButton& channelModeButton()           { return editor.channelModeButton; }
    BarButton& limiterModeButton()           { return editor.limiterModeButton; }
    BarButton& trafoInButton()               { return editor.trafoInButton; }
    BarButton& trafoOutButton()              { return editor.trafoOutButton; }
    BarButton& manualButton()                { return editor.manualButton; }
    BarButton& websiteButton()               { return editor.websiteButton; }
    BarButton& shortcutsButton()             { return editor.shortcutsButton; }
    BarButton& devReleaseModeButton()        { return editor.devReleaseModeButton; }
    BarButton& devV3Button()                 { return editor.devV3Button; }
    // These are nested editor types, named through the Editor alias.
    Editor::ScFilterControl& scHpfControl()  { return editor.scHpfControl; }
    Editor::ScFilterControl& scLpfControl()  { return editor.scLpfControl; }
    Editor::ModBackgroundLayer& modBackground() { return editor.modBackground; }
    AdvancedPanel& advancedPanel()           { return editor.advancedPanel; }
    AdvancedPanel& infoPanel()               { return editor.infoPanel; }
    AdvancedPanel& devPanel()                { return editor.devPanel; }
    juce::Component& infoPanelToggle()       { return editor.infoPanelToggle; }
    juce::Component& joinedUnderlay()        { return editor.joinedUnderlay; }

    // Presets, the browser and the A/B state menu.
    juce::CallOutBox* presetBrowserBox()     { return editor.presetBrowserCallout.getComponent(); }
    juce::CallOutBox* stateMenuBox()         { return editor.stateMenuCallout.getComponent(); }
    // Dereferences browserSectionOpen with no check, so that pointer must already be set when this
    // is called.
    std::map<juce::String, bool>& browserSections() { return *editor.browserSectionOpen; }
    void showPresetBrowser()                 { editor.showPresetBrowser(); }
    void closePresetBrowser()                { editor.closePresetBrowser(); }
    // Slot 0 anchors the menu at the A button; any other value, 1 or otherwise, anchors it at the
    // B button, while the slot number itself is passed on unchanged.
    void showStateMenu (int slot)            { editor.showStateMenu (slot, slot == 0 ? editor.slotAButton : editor.slotBButton); }
    void closeStateMenu()                    { editor.closeStateMenu(); }
    void loadPresetByName (const juce::String& name) { editor.loadPresetByName (name); }
    void savePresetFlow()                    { editor.savePresetFlow(); }
    void deletePresetFlow()                  { editor.deletePresetFlow(); }
    void updatePresetDisplay()               { editor.updatePresetDisplay(); }
    void refreshSlotName (int slot)          { editor.refreshSlotName (slot); }
    EphemeralOverlay& bypassDim()            { return editor.bypassDim; }
    PeakLedBar& peakMeter()                  { return editor.peakMeter; }
    GRLedBar& grMeter()                      { return editor.grMeter; }

    // Events, commands and timers.
    void stopPoller()                        { editor.poller.stopTimer(); }
    bool pollerRunning()                     { return editor.poller.isTimerRunning(); }
    // Runs the viewability watch's check once, immediately, instead of waiting for its timer to
    // fire.
    void checkViewability()                  { editor.viewabilityWatch.check(); }

    // The timers the editor owns that a walk of its components does not find as a juce::Timer
    // (members that are no components, and components whose timer is private), each named with
    // whether it runs. A new such timer belongs here.
    std::vector<std::pair<juce::String, bool>> timersBesideTheComponents() const
    {
        // Each pair is a label and whether that source is active; the panel animator counts while
        // it animates, and delayed calls count when at least one is pending, so two pending calls
        // still give a single true.
        std::vector<std::pair<juce::String, bool>> timers {
            { "poller", editor.poller.isTimerRunning() },
            { "viewability watch", editor.viewabilityWatch.isTimerRunning() },
            { "peak meter", editor.peakMeter.isTimerRunning() },
            { "GR meter", editor.grMeter.isTimerRunning() },
            { "panel fade", editor.panelAnimator.isAnimating() },
            { "delayed calls", editor.delayedCalls.numPending() > 0 },
            { "info toggle hover", editor.infoPanelToggle.isTimerRunning() },
        };

        // Only overlay hosts that are ModalTransitionHosts add an entry, each labelled "dialog
        // fade", so two open dialogs give two entries with the same label and other hosts add
        // none.
        for (auto* host : editor.overlayStack.hosts())
            if (auto* dialog = dynamic_cast<Tavrix::ui::ModalTransitionHost*> (host))
                timers.emplace_back ("dialog fade", dialog->isTimerRunning());

        return timers;
    }

    // Runs the editor's async update handler directly on the calling thread, instead of waiting
    // for a posted update.
    void runPoll()                           { editor.handleAsyncUpdate(); }
    // The pending flags come back as references to the editor's own atomics, so a store here is
    // the editor's flag changing.
    std::atomic<bool>& bypassPending()       { return editor.bypassPending; }
    std::atomic<bool>& modPending()          { return editor.modPending; }
    std::atomic<bool>& limiterModePending()  { return editor.limiterModePending; }
    std::atomic<bool>& channelModePending()  { return editor.channelModePending; }
    std::atomic<bool>& presetDisplayPending() { return editor.presetDisplayPending; }
    std::atomic<bool>& modifiedPending()     { return editor.modifiedPending; }
    std::atomic<bool>& presetLoading()       { return editor.presetLoading; }
    std::array<juce::String, 2>& slotPresetKeys() { return editor.slotPresetKeys; }
    // Read-only, returned by value, unlike the neighbouring accessors.
    int lastStateChangeCount() const { return editor.lastStateChangeCount; }
    std::vector<PresetListEntry>& presetEntries() { return editor.presetEntries; }
    // A reference, so writing false or true here changes the editor's own flag.
    bool& presetListBuilt()                  { return editor.presetListBuilt; }
    juce::String presetKeyForStep (int step) { return editor.presetKeyForStep (step); }
    // The opener is taken by value and moved into the editor, replacing whatever opener it had.
    void setWebPageOpener (WebPageOpener opener) { editor.webPages = std::move (opener); }
    EphemeralOverlay& buttonFlash()          { return editor.buttonFlash; }
    EphemeralOverlay& presetFlash()          { return editor.presetFlash; }
    EphemeralOverlay& slotFlash()            { return editor.slotFlash; }
    // The same member as infoPanelToggle, but typed as the button so its own members can be
    // reached.
    InfoPanelToggleButton& infoToggleButton() { return editor.infoPanelToggle; }

    // Panels and the overlay stack.
    OverlayStack& overlayStack()             { return editor.overlayStack; }
    void toggleInfoPanel()                   { editor.toggleInfoPanel(); }

    // Wrappers over the editor's hertz conversions for the sidechain filters; the tests pair them
    // with the parameters' index values.
    float hpfGetHz() const                   { return editor.hpfGetHz(); }
    void hpfSetHz (float hz)                 { editor.hpfSetHz (hz); }
    float lpfGetHz() const                   { return editor.lpfGetHz(); }
    void lpfSetHz (float hz)                 { editor.lpfSetHz (hz); }
    void toggleShortcuts()                   { editor.toggleShortcuts(); }

    Editor& editor;
};

// The sidechain control's callbacks as the control itself calls them.
struct ScFilterControlTestAccess
{
    using Control = KorvaAudioProcessorEditor::ScFilterControl;

    // Static, so no access object is needed; each call fetches the callback set from the control's
    // gestures member at the moment of the call.
    static float getValue (Control& c)          { return c.gestures.getCallbacks().getValue(); }
    static void setValue (Control& c, float v)  { c.gestures.getCallbacks().setValue (v); }
    static void beginGesture (Control& c)       { c.gestures.getCallbacks().beginGesture(); }
    static void endGesture (Control& c)         { c.gestures.getCallbacks().endGesture(); }
    // The reference points into the control's gestures member and is valid only while the control
    // lives.
    static const ScFilterSettings& settings (Control& c) { return c.gestures.getSettings(); }

    // What the pill shows, as far as its timer has moved the fades on.
    static const ScFilterDisplay& display (Control& c)   { return c.display; }
};
