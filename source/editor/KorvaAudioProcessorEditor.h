#pragma once

#include "editor/AdvancedPanel.h"
#include "editor/InfoPanelToggleButton.h"
#include "editor/commands/BrowserLockout.h"
#include "editor/commands/ChannelModeDisplay.h"
#include "editor/commands/InternalChangeScope.h"
#include "editor/commands/WebPages.h"
#include "editor/looks/TavQuarlLookAndFeel.h"
#include "editor/overlays/ModBackgroundFade.h"
#include "editor/overlays/OverlayStack.h"
#include "editor/presets/PresetListEntry.h"
#include "editor/sidechain/ScFilterDisplay.h"
#include "editor/sidechain/ScFilterGestures.h"
#include "kit/automation/AutomationEditor.h"
#include "kit/dialogs/OverlayOwner.h"
#include "kit/rescale/JoinedUnderlay.h"
#include "kit/looks/DefaultLookAndFeelScope.h"
#include "kit/looks/EmbeddedFonts.h"
#include "kit/meters/GRLedBar.h"
#include "kit/meters/MeterSource.h"
#include "kit/meters/PeakLedBar.h"
#include "kit/shortcuts/InfoKeyListener.h"
#include "kit/shortcuts/ShortcutRegistry.h"
#include "kit/timing/DelayedCalls.h"
#include "kit/timing/FinishableAnimation.h"
#include "kit/visibility/ViewabilityWatch.h"
#include "kit/widgets/BarButton.h"
#include "kit/widgets/EphemeralOverlay.h"
#include "kit/widgets/InteractiveSlider.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/MessageThreadPoller.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TavrixHitboxLNF;

// The plug-in's window: one fixed 896 x 384 design with the preset bar, the knobs, the ratio
// fader, the two LED meters, the advanced, info and developer panels, click flashes and the
// stack of dialog overlays. Children are laid out in design pixels; members are declared in the
// order the destructor relies on (later members go first).
class KorvaAudioProcessorEditor : public tavAaxAutomation::Editor,
                                  public juce::Button::Listener,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AsyncUpdater,
                                  public juce::Timer,
                                  public juce::ComponentListener,
                                  public Tavrix::ui::OverlayOwner
{
public:
    static constexpr int designWidth = 896;
    static constexpr int designHeight = 384;

    //==============================================================================
    // The alternative background, drawn over the normal one with an adjustable opacity while
    // Vintage Mode is on. Its timer runs only while a fade does.
    class ModBackgroundLayer final : public juce::Component,
                                     public juce::Timer,
                                     public FinishableAnimation
    {
    public:
        ModBackgroundLayer() = default;

        void setImage (const juce::Image& newImage);

        // Sets the level at once, clamped to 0..1, and stops any fade.
        void setLevel (float newLevel);
        float getLevel() const noexcept   { return fade.getLevel(); }

        // Fades the level to 1 (on) or 0 (off) over 250 ms. A call during a fade restarts it
        // toward the new target; with no fade running and the level already there, nothing happens.
        void fadeTo (bool on);
        // Shows a running fade's target at once.
        void finishAnimation() override;

        void paint (juce::Graphics& g) override;
        void timerCallback() override;

    private:
        static constexpr int frameIntervalMs = 16;

        juce::Image image;
        ModBackgroundFade fade;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModBackgroundLayer)
    };

    //==============================================================================
    // The rounded pill that shows one sidechain filter's frequency and sets it by dragging,
    // scrolling and double-clicking. It knows nothing of parameters: the editor hands it four
    // callbacks in the control's unit (hertz), with any value outside minimum..maximum meaning
    // off; the control writes off as 0. Its timer follows value changes made elsewhere (host
    // automation, presets) and repaints only while the colour or the text fades.
    class ScFilterControl final : public juce::Component,
                                  public juce::Timer
    {
    public:
        using ValueGetter = std::function<float()>;
        using ValueSetter = std::function<void (float)>;
        using Gesture = std::function<void()>;

        ScFilterControl() = default;

        void configure (ScFilterSettings settings);
        void setCallbacks (ValueGetter getter, ValueSetter setter, Gesture begin, Gesture end);

        // "SC HPF: 120hz", "SC LPF: 12.3khz" or "SC HPF: OFF".
        juce::String valueText (float value) const;

        void paint (juce::Graphics& g) override;
        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
        void timerCallback() override;

        // Stops the timer; resume shows the value as it is now, without a fade, and starts it again.
        void suspend();
        void resume();

    private:
        friend struct ScFilterControlTestAccess;

        static constexpr int frameIntervalMs = 16;

        // Starts a colour or text fade when the value or the hover state changed.
        void refreshDisplay();
        void showValueAtOnce();
        void userChangedValue();

        ScFilterGestures gestures;
        ScFilterDisplay display;
        float shownValue = 0.0f;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScFilterControl)
    };

    //==============================================================================
    explicit KorvaAudioProcessorEditor (KorvaAudioProcessor& processorToEdit);
    ~KorvaAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Events, commands and timers.
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;
    void timerCallback() override;
    void handleCommandMessage (int commandId) override;
    bool keyPressed (const juce::KeyPress& key) override;

    // True while the user types into a text field or the ratio label; single-key commands then
    // leave the keys alone.
    bool isTextEntryActive() const;

    // The call-out boxes of the preset browser and the state menu.
    void componentVisibilityChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

    // Dialog hosts over the whole window; the editor owns each from showOverlay to overlayClosed.
    void showOverlay (std::unique_ptr<juce::Component> overlay) override;
    void overlayClosed (juce::Component* overlay) override;

    // Re-establishes the z-order of dim, panels, top bar, flashes and dialogs.
    void layoutOverlays();

private:
    friend struct KorvaAudioProcessorEditorTestAccess;

    // Closes the InfoPanel on a click outside it.
    class InfoPanelAutoCloseListener final : public juce::MouseListener
    {
    public:
        explicit InfoPanelAutoCloseListener (KorvaAudioProcessorEditor& ownerToUse) : owner (&ownerToUse) {}

        KorvaAudioProcessorEditor* getOwner() const noexcept   { return owner; }

        void mouseDown (const juce::MouseEvent& event) override;

    private:
        KorvaAudioProcessorEditor* owner;
    };

    // Remembers whether the ratio label's edit ended with Return: only then is the typed text
    // applied (Escape and a click elsewhere leave the label showing the old value text).
    class ReturnKeyWatch final : public juce::KeyListener
    {
    public:
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override
        {
            if (key == juce::KeyPress::returnKey)
                returnPressed = true;

            return false;
        }

        bool returnPressed = false;
    };

    using SliderAttachment = std::unique_ptr<juce::SliderParameterAttachment>;
    using ButtonAttachment = std::unique_ptr<juce::ButtonParameterAttachment>;

    // Construction steps and their bindings.
    void setUpKnobs();
    void setUpRatioSlider();
    void setUpTopBar();
    void setUpAdvancedPanel();
    void setUpInfoAndDevPanels();
    void setUpJoinedUnderlay();
    void setUpKnob (InteractiveSlider& slider, const juce::String& knobType);
    void setUpDevKnob (InteractiveSlider& slider, juce::Label& label, const juce::String& name);
    void setUpBarButton (BarButton& button, bool toggleable);
    void setUpPanelToggle (BarButton& button, const juce::String& parameterID, const juce::String& text,
                           ButtonAttachment& attachment);
    SliderAttachment makeSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                           juce::Slider& slider);
    ButtonAttachment makeButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                           juce::Button& button);
    void layOutPanels();
    void tearDownCallbacks();

    // The ratio label's typed entry.
    void styleRatioLabelEditor();
    void applyRatioLabelText();

    void pushDevTuning();

    // Timers while the window cannot be seen: none but the watch's, and no flash, fade or hover
    // ease starts; shown again, the editor catches up with everything at once.
    void followViewability (bool viewable);
    bool canBeSeen() const noexcept   { return viewabilityWatch.isViewable(); }
    void suspendTimers();
    void resumeTimers();
    void showCurrentState();
    void finishAnimations();

    // Events: refreshes of single controls, click feedback and the actions behind buttons and
    // commands.
    void updateBypassDim();
    void updateChannelModeText();
    void updateModText();
    void updateLimiterModeButton();
    void setModBackground();
    void flashClickedButton (juce::Button& button, float level);
    void scheduleRelayout();
    void setAdvancedPanelOpen (bool open);
    void cycleLimiterModeButton();
    void switchToSlot (int slot);
    void copyActiveSlotToOther();
    void toggleParameterById (const juce::String& parameterID);
    void handlePresetDisplayClick();
    juce::String presetKeyForStep (int step);

    // Panels: the InfoPanel and DevPanel toggles and the proxy fade that hides a panel.
    void toggleInfoPanel();
    void toggleDevPanel();
    static void fadeOutPanel (juce::ComponentAnimator& animator, juce::Component& panel);
    void frontCurrentOverlay();

    // Sidechain filter callbacks: hertz on the controls' side, index on the parameters'.
    float hpfGetHz() const;
    void hpfSetHz (float hz);
    float lpfGetHz() const;
    void lpfSetHz (float hz);
    void setSidechainIndex (const juce::String& parameterID, int index);
    void beginSidechainGesture (const juce::String& parameterID);
    void endSidechainGesture (const juce::String& parameterID);

    // The SHORTCUTS setting: the button's click and its refresh.
    void toggleShortcuts();
    void syncShortcutsButton();

    // Preset list, browser and loading.
    void buildPresetList();
    void loadPresetByName (const juce::String& name);
    void showPresetBrowser();
    void closePresetBrowser();
    bool browserLockedOut() const;
    void startBrowserLockout();
    void setMenuHoverLock();
    void releaseNavHover();
    void setNavHoverLock (bool locked);
    void refreshControlsAfterLoad();
    void styleCallout (juce::CallOutBox& box);
    void fadeInCallout (juce::CallOutBox& box);
    bool onMessageThreadOrPosted (void (KorvaAudioProcessorEditor::*close)());

    // Saving and deleting presets through dialogs.
    void savePresetFlow();
    void deletePresetFlow();
    void askForPresetName();
    void saveUnderTypedName (const juce::String& typedName);
    void deleteCapturedPreset (const juce::String& capturedKey);
    juce::String selectedPresetKey() const;

    // A/B slots: names, baselines, the state menu and its flashes.
    void showStateMenu (int slot, juce::Button& slotButton);
    void closeStateMenu();
    bool copySlotToClipboard (int slot);
    bool pasteIntoSlot (int slot);
    void readSlotNames();
    void refreshSlotName (int slot);
    void ensureSlotBaseline (int slot);
    void refreshSlotBaseline (int slot);
    void markPresetDisplayDirty();
    void updateSlotHighlight();
    void flashSlotButton (int slot);
    void updatePresetDisplay();
    int activeSlot() const noexcept   { return processor.isStateAActive() ? 0 : 1; }

    juce::RangedAudioParameter* findParameter (const juce::String& parameterID) const;
    float rawValue (const juce::String& parameterID, float fallback) const;
    std::array<InteractiveSlider*, 10> knobSliders() noexcept;

    //==============================================================================
    // Makes fonts without a typeface draw in the embedded Montserrat while any editor is open;
    // declared first, so that it goes last.
    DefaultLookAndFeelScope defaultLookAndFeelScope;

    // Core and state.
    Tavrix::rt::MessageThreadPoller poller { [this] { handleAsyncUpdate(); } };
    int lastStateChangeCount = -1;
    OverlayStack overlayStack;
    KorvaAudioProcessor& processor;
    PresetLibrary* presetLibrary = nullptr;
    bool presetListBuilt = false;
    std::atomic<bool> presetLoading { false };
    std::array<juce::String, 2> slotPresetKeys;
    std::vector<PresetListEntry> presetEntries;
    // Shared with the browser's content, which its box may keep beyond the editor's life.
    std::shared_ptr<std::map<juce::String, bool>> browserSectionOpen { std::make_shared<std::map<juce::String, bool>>() };
    juce::Component::SafePointer<juce::CallOutBox> presetBrowserCallout, stateMenuCallout;
    std::vector<juce::Component::SafePointer<juce::CallOutBox>> fadingStateMenus;
    BrowserLockout browserLockout;

    // Keyboard shortcuts: the SHORTCUTS setting shared with the other open instances, and the
    // listener that turns keys into commands.
    tavUiShortcuts::Subscription shortcutSubscription;
    std::unique_ptr<TavDialog::InfoKeyListener> keyListener;

    InfoPanelAutoCloseListener infoPanelAutoClose { *this };
    ChannelCounts lastChannelCounts;
    juce::Image backgroundImage;
    juce::Image modBackgroundImage;
    ModBackgroundLayer modBackground;
    TavQuarlLookAndFeel knobLookAndFeel;
    juce::ComponentAnimator panelAnimator;
    EphemeralOverlay bypassDim;
    std::vector<juce::String> listenedParameterIds;
    std::array<bool, 2> baselineEnsured { false, false };
    std::atomic<int> internalChangeDepth { 0 };

    //==============================================================================
    // Controls.
    InteractiveSlider inGainKnob, outGainKnob, attackKnob, releaseKnob, ratioSlider, driveKnob,
                      releaseShapeKnob, mixKnob, detailKnob, depthKnob;
    ReturnKeyWatch ratioReturnWatch;
    juce::Label ratioValueLabel;
    BarButton presetDisplay { "Default", montserratMediumFont (17.0f) };
    BarButton prevPresetButton { "<", montserratMediumFont (18.0f) };
    BarButton nextPresetButton { ">", montserratMediumFont (18.0f) };
    BarButton slotAButton { "A", montserratMediumFont (18.0f) };
    BarButton slotBButton { "B", montserratMediumFont (18.0f) };
    BarButton advancedToggleButton { "+", montserratMediumFont (23.0f) };
    BarButton bypassButton { "BYP", montserratMediumFont (18.0f) };
    AdvancedPanel advancedPanel;
    BarButton modButton { "MODERN", montserratMediumFont (15.0f) };
    BarButton channelModeButton { "DUAL MONO", montserratMediumFont (15.0f) };
    BarButton limiterModeButton { "SAFE", montserratMediumFont (15.0f) };
    ScFilterControl scHpfControl, scLpfControl;
    BarButton trafoInButton { "TRAFO IN", montserratMediumFont (15.0f) };
    BarButton trafoOutButton { "TRAFO OUT", montserratMediumFont (15.0f) };
    juce::Label versionLabel;
    AdvancedPanel infoPanel, devPanel;
    InfoPanelToggleButton infoPanelToggle;
    std::unique_ptr<TavrixHitboxLNF> hitboxLookAndFeel;
    BarButton manualButton { "MANUAL", montserratMediumFont (15.0f) };
    BarButton websiteButton { "WEBSITE", montserratMediumFont (15.0f) };
    BarButton shortcutsButton { "SHORTCUTS", montserratMediumFont (15.0f) };
    BarButton devReleaseModeButton { "REL ALT", montserratMediumFont (15.0f) };
    BarButton devV3Button { "v3", montserratMediumFont (15.0f) };
    InteractiveSlider devSpeedKnob, devTailKnob, devDcKnob;
    juce::Label devSpeedLabel, devTailLabel, devDcLabel;
    juce::Label releaseShapeLabel, mixLabel;
    EphemeralOverlay presetFlash, buttonFlash, slotFlash;

    // Parameter attachments, after the controls so that they go first.
    SliderAttachment inGainAttachment, outGainAttachment, attackAttachment, releaseAttachment, ratioAttachment,
                     driveAttachment, releaseShapeAttachment, mixAttachment, detailAttachment, depthAttachment;
    ButtonAttachment modAttachment, bypassAttachment, channelModeAttachment, trafoInAttachment, trafoOutAttachment;

    //==============================================================================
    // Meters, overlay bookkeeping and flags.
    MeterSourceFor<KorvaAudioProcessor> meterSource { processor };
    PeakLedBar peakMeter { meterSource };
    GRLedBar grMeter { meterSource };
    std::atomic<bool> bypassPending { false }, modPending { false }, limiterModePending { false },
                      channelModePending { false }, presetDisplayPending { false }, modifiedPending { false };
    bool devPanelShown = false;
    std::atomic<bool> bypassOn { false }, modOn { false };
    std::atomic<bool> closing { false };

    // After everything its callback touches, so that it goes before them.
    TavUI::ViewabilityWatch viewabilityWatch { *this, [this] (bool viewable) { followViewability (viewable); } };

    // Relayouts, hover locks, call-out placements and fades still waiting: dropped with the
    // editor, before the controls they touch.
    DelayedCalls delayedCalls;

    // The seams between the joined top-bar buttons; declared last, so that it goes first.
    tavRescale::JoinedUnderlay joinedUnderlay;

    // Opens the MANUAL and WEBSITE pages; tests swap in one that records instead.
    WebPageOpener webPages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorvaAudioProcessorEditor)
};

// The editor behind a deferred callback's weak reference; null once it is gone or when the
// component is not the editor.
KorvaAudioProcessorEditor* editorFromWeakRef (const juce::WeakReference<juce::Component>& reference);
