/*
 * Checks the editor's layout against a fixed 896 x 384 design: each control's bounds in its parent
 * and in the editor, which panel owns it, how the top-bar buttons join, what a wider or shorter
 * window moves, and how an overlay dialog takes the window. designPlacements is the one table the
 * tests share, and allBounds snapshots it by name so the resize tests can compare bounds before
 * and after. Each test first opens the editor through the fixture and reaches the controls through
 * the test access.
 */
#include "EditorFixture.h"

#include "kit/dialogs/ConfirmContent.h"
#include "kit/dialogs/ShowEmbeddedDialog.h"

#include <map>

namespace
{
using Access = KorvaAudioProcessorEditorTestAccess;

// One row of the design table: a name used as map key and failure message, an accessor for the
// control, its bounds in its parent, and the same rectangle in editor coordinates.
struct Placement
{
    const char* name;
    // A function of the access, so the table can be built without an editor and resolved against
    // whichever one a test has opened.
    std::function<juce::Component& (Access&)> component;
    juce::Rectangle<int> inParent;
    juce::Rectangle<int> inEditor;
};

// Every control at 896 x 384: relative to its parent and within the editor.
std::vector<Placement> designPlacements()
{
    // Origins of the advanced and info panels in the editor; the dev panel has the same origin as
    // the advanced panel, so its controls are translated with inAdvanced too.
    const juce::Point<int> advanced { 456, 72 }, info { 8, 72 };
    // Turns a rectangle in panel coordinates into editor coordinates: the mod button at (48, 24)
    // in the advanced panel becomes (48 + 456, 24 + 72) = (504, 96).
    const auto inAdvanced = [advanced] (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, w, h) + advanced; };
    const auto inInfo = [info] (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, w, h) + info; };
    using R = juce::Rectangle<int>;

    // Controls whose parent is the editor carry the same rectangle twice; only the children of the
    // panels differ between the two columns.
    return {
        { "prev", [] (Access& a) -> juce::Component& { return a.prevPresetButton(); }, R (172, 15, 34, 34), R (172, 15, 34, 34) },
        { "display", [] (Access& a) -> juce::Component& { return a.presetDisplay(); }, R (206, 15, 420, 34), R (206, 15, 420, 34) },
        { "next", [] (Access& a) -> juce::Component& { return a.nextPresetButton(); }, R (626, 15, 34, 34), R (626, 15, 34, 34) },
        { "A", [] (Access& a) -> juce::Component& { return a.slotAButton(); }, R (672, 15, 34, 34), R (672, 15, 34, 34) },
        { "B", [] (Access& a) -> juce::Component& { return a.slotBButton(); }, R (706, 15, 34, 34), R (706, 15, 34, 34) },
        { "+", [] (Access& a) -> juce::Component& { return a.advancedToggleButton(); }, R (752, 15, 34, 34), R (752, 15, 34, 34) },
        { "BYP", [] (Access& a) -> juce::Component& { return a.bypassButton(); }, R (798, 15, 50, 34), R (798, 15, 50, 34) },
        { "in gain", [] (Access& a) -> juce::Component& { return a.inGainKnob(); }, R (48, 160, 128, 128), R (48, 160, 128, 128) },
        { "out gain", [] (Access& a) -> juce::Component& { return a.outGainKnob(); }, R (192, 160, 128, 128), R (192, 160, 128, 128) },
        { "attack", [] (Access& a) -> juce::Component& { return a.attackKnob(); }, R (336, 128, 64, 64), R (336, 128, 64, 64) },
        { "release", [] (Access& a) -> juce::Component& { return a.releaseKnob(); }, R (336, 256, 64, 64), R (336, 256, 64, 64) },
        { "ratio", [] (Access& a) -> juce::Component& { return a.ratioSlider(); }, R (412, 112, 40, 227), R (412, 112, 40, 227) },
        { "ratio label", [] (Access& a) -> juce::Component& { return a.ratioValueLabel(); }, R (409, 330, 48, 18), R (409, 330, 48, 18) },
        { "drive", [] (Access& a) -> juce::Component& { return a.driveKnob(); }, R (464, 128, 64, 64), R (464, 128, 64, 64) },
        { "detail", [] (Access& a) -> juce::Component& { return a.detailKnob(); }, R (544, 128, 64, 64), R (544, 128, 64, 64) },
        { "depth", [] (Access& a) -> juce::Component& { return a.depthKnob(); }, R (624, 128, 64, 64), R (624, 128, 64, 64) },
        { "gr meter", [] (Access& a) -> juce::Component& { return a.grMeter(); }, R (713, 116, 48, 192), R (713, 116, 48, 192) },
        { "peak meter", [] (Access& a) -> juce::Component& { return a.peakMeter(); }, R (793, 116, 48, 192), R (793, 116, 48, 192) },
        { "bypass dim", [] (Access& a) -> juce::Component& { return a.bypassDim(); }, R (0, 64, 896, 320), R (0, 64, 896, 320) },
        { "mod background", [] (Access& a) -> juce::Component& { return a.modBackground(); }, R (0, 0, 896, 384), R (0, 0, 896, 384) },
        { "advanced panel", [] (Access& a) -> juce::Component& { return a.advancedPanel(); }, R (456, 72, 432, 240), R (456, 72, 432, 240) },
        { "mod", [] (Access& a) -> juce::Component& { return a.modButton(); }, R (48, 24, 128, 32), inAdvanced (48, 24, 128, 32) },
        { "channel mode", [] (Access& a) -> juce::Component& { return a.channelModeButton(); }, R (48, 64, 128, 32), inAdvanced (48, 64, 128, 32) },
        { "limiter", [] (Access& a) -> juce::Component& { return a.limiterModeButton(); }, R (48, 104, 128, 32), inAdvanced (48, 104, 128, 32) },
        { "sc hpf", [] (Access& a) -> juce::Component& { return a.scHpfControl(); }, R (48, 144, 128, 32), inAdvanced (48, 144, 128, 32) },
        { "sc lpf", [] (Access& a) -> juce::Component& { return a.scLpfControl(); }, R (48, 184, 128, 32), inAdvanced (48, 184, 128, 32) },
        { "trafo in", [] (Access& a) -> juce::Component& { return a.trafoInButton(); }, R (256, 24, 128, 32), inAdvanced (256, 24, 128, 32) },
        { "trafo out", [] (Access& a) -> juce::Component& { return a.trafoOutButton(); }, R (256, 64, 128, 32), inAdvanced (256, 64, 128, 32) },
        { "version", [] (Access& a) -> juce::Component& { return a.versionLabel(); }, R (224, 200, 192, 32), inAdvanced (224, 200, 192, 32) },
        { "release shape", [] (Access& a) -> juce::Component& { return a.releaseShapeKnob(); }, R (240, 112, 64, 64), inAdvanced (240, 112, 64, 64) },
        { "dc label", [] (Access& a) -> juce::Component& { return a.releaseShapeLabel(); }, R (240, 184, 64, 20), inAdvanced (240, 184, 64, 20) },
        { "mix", [] (Access& a) -> juce::Component& { return a.mixKnob(); }, R (336, 112, 64, 64), inAdvanced (336, 112, 64, 64) },
        { "mix label", [] (Access& a) -> juce::Component& { return a.mixLabel(); }, R (336, 184, 64, 20), inAdvanced (336, 184, 64, 20) },
        { "info toggle", [] (Access& a) -> juce::Component& { return a.infoPanelToggle(); }, R (32, 0, 128, 64), R (32, 0, 128, 64) },
        { "info panel", [] (Access& a) -> juce::Component& { return a.infoPanel(); }, R (8, 72, 240, 288), R (8, 72, 240, 288) },
        { "manual", [] (Access& a) -> juce::Component& { return a.manualButton(); }, R (56, 152, 128, 32), inInfo (56, 152, 128, 32) },
        { "website", [] (Access& a) -> juce::Component& { return a.websiteButton(); }, R (56, 192, 128, 32), inInfo (56, 192, 128, 32) },
        { "shortcuts", [] (Access& a) -> juce::Component& { return a.shortcutsButton(); }, R (56, 232, 128, 32), inInfo (56, 232, 128, 32) },
        { "dev panel", [] (Access& a) -> juce::Component& { return a.devPanel(); }, R (456, 72, 432, 240), R (456, 72, 432, 240) },
        { "rel alt", [] (Access& a) -> juce::Component& { return a.devReleaseModeButton(); }, R (48, 24, 128, 32), inAdvanced (48, 24, 128, 32) },
        { "v3", [] (Access& a) -> juce::Component& { return a.devV3Button(); }, R (208, 24, 80, 32), inAdvanced (208, 24, 80, 32) },
        { "speed", [] (Access& a) -> juce::Component& { return a.devSpeedKnob(); }, R (32, 112, 64, 64), inAdvanced (32, 112, 64, 64) },
        { "tail", [] (Access& a) -> juce::Component& { return a.devTailKnob(); }, R (144, 112, 64, 64), inAdvanced (144, 112, 64, 64) },
        { "dc", [] (Access& a) -> juce::Component& { return a.devDcKnob(); }, R (256, 112, 64, 64), inAdvanced (256, 112, 64, 64) },
        { "speed label", [] (Access& a) -> juce::Component& { return a.devSpeedLabel(); }, R (32, 184, 64, 20), inAdvanced (32, 184, 64, 20) },
        { "tail label", [] (Access& a) -> juce::Component& { return a.devTailLabel(); }, R (144, 184, 64, 20), inAdvanced (144, 184, 64, 20) },
        { "dc label (dev)", [] (Access& a) -> juce::Component& { return a.devDcLabel(); }, R (256, 184, 64, 20), inAdvanced (256, 184, 64, 20) },
    };
}

// getLocalArea maps c's own bounds through every parent in between, so a nested control comes out
// with its panel's offset added.
juce::Rectangle<int> boundsInEditor (juce::Component& editor, juce::Component& c)
{
    return editor.getLocalArea (&c, c.getLocalBounds());
}

// Snapshot of every placement's parent-relative bounds keyed by name; the names must stay unique,
// or a later row would overwrite an earlier one in the map.
std::map<juce::String, juce::Rectangle<int>> allBounds (Access& access)
{
    std::map<juce::String, juce::Rectangle<int>> result;
    for (const auto& p : designPlacements())
        result[p.name] = p.component (access).getBounds();
    return result;
}
} // namespace

using EditorLayout = EditorFixture;

TEST_F (EditorLayout, EveryControlSitsAtItsDesignPlace)
{
    auto access = openEditor();
    // Asserted first so that no placement is compared against a window of another size.
    ASSERT_EQ (editor->getWidth(), 896);
    ASSERT_EQ (editor->getHeight(), 384);

    for (const auto& p : designPlacements())
    {
        auto& c = p.component (access);
        EXPECT_EQ (c.getBounds(), p.inParent) << p.name;
        // This second check catches a control sitting at the right spot but inside the wrong
        // parent.
        EXPECT_EQ (boundsInEditor (*editor, c), p.inEditor) << p.name;
    }
}

TEST_F (EditorLayout, ControlsLiveInTheirPanels)
{
    auto access = openEditor();

    // Parents are compared by pointer; the failure message uses the component's own name, which is
    // blank if the editor never set one.
    for (auto* c : std::initializer_list<juce::Component*> { &access.modButton(), &access.channelModeButton(), &access.limiterModeButton(),
                                                             &access.scHpfControl(), &access.scLpfControl(), &access.trafoInButton(),
                                                             &access.trafoOutButton(), &access.versionLabel(), &access.releaseShapeKnob(),
                                                             &access.mixKnob(), &access.releaseShapeLabel(), &access.mixLabel() })
        EXPECT_EQ (c->getParentComponent(), &access.advancedPanel()) << c->getName();

    for (auto* c : std::initializer_list<juce::Component*> { &access.manualButton(), &access.websiteButton(), &access.shortcutsButton() })
        EXPECT_EQ (c->getParentComponent(), &access.infoPanel());

    for (auto* c : std::initializer_list<juce::Component*> { &access.devReleaseModeButton(), &access.devV3Button(), &access.devSpeedKnob(),
                                                             &access.devTailKnob(), &access.devDcKnob(), &access.devSpeedLabel() })
        EXPECT_EQ (c->getParentComponent(), &access.devPanel());

    EXPECT_EQ (access.infoPanelToggle().getName(), "infoPanelToggleHitbox");
}

// Joined pairs share an edge: prev ends at 172 + 34 = 206 where the display starts, and the
// display ends at 206 + 420 = 626 where next starts.
TEST_F (EditorLayout, TopBarPairsTouchWithoutGaps)
{
    auto access = openEditor();

    EXPECT_EQ (access.prevPresetButton().getRight(), access.presetDisplay().getX());
    EXPECT_EQ (access.presetDisplay().getRight(), access.nextPresetButton().getX());
    EXPECT_EQ (access.slotAButton().getRight(), access.slotBButton().getX());

    // The other buttons keep a 12-pixel gap.
    EXPECT_EQ (access.slotAButton().getX() - access.nextPresetButton().getRight(), 12);
    // The + button starts at 752, and B ends at 706 + 34 = 740, leaving the 12 pixels.
    EXPECT_EQ (access.advancedToggleButton().getX() - access.slotBButton().getRight(), 12);
    EXPECT_EQ (access.bypassButton().getX() - access.advancedToggleButton().getRight(), 12);

    // The seams are painted by an underlay over the whole window, directly behind the first of
    // the joined buttons, that never takes a click.
    auto& underlay = access.joinedUnderlay();
    EXPECT_EQ (underlay.getBounds(), editor->getLocalBounds());
    const auto& children = editor->getChildren();
    // The underlay sits in the child list just before prev, so it paints directly beneath the
    // first joined button and beneath everything after it.
    EXPECT_EQ (children.indexOf (&underlay) + 1, children.indexOf (&access.prevPresetButton()));
    // Hit-testing at the display's corner still finds the display, so the full-window underlay
    // does not cover the buttons for the mouse.
    EXPECT_EQ (editor->getComponentAt (access.presetDisplay().getBounds().getTopLeft()), &access.presetDisplay());
    bool clicks = true, childClicks = true;
    // getInterceptsMouseClicks fills both flags through references; the test requires only that
    // the underlay itself refuses clicks.
    underlay.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
}

// Widening by 100 pixels stretches the display from 420 to 520 and shifts every top-bar control
// right of it by 100 (BYP from 798 to 898); the full-width dim and background grow to 996, and
// every other control keeps its bounds.
TEST_F (EditorLayout, AWiderWindowMovesOnlyTheTopBar)
{
    auto access = openEditor();
    const auto before = allBounds (access);

    editor->setSize (996, 384);
    const auto after = allBounds (access);

    const std::map<juce::String, juce::Rectangle<int>> moved {
        { "display", { 206, 15, 520, 34 } }, { "next", { 726, 15, 34, 34 } }, { "A", { 772, 15, 34, 34 } },
        { "B", { 806, 15, 34, 34 } }, { "+", { 852, 15, 34, 34 } }, { "BYP", { 898, 15, 50, 34 } },
        { "bypass dim", { 0, 64, 996, 320 } }, { "mod background", { 0, 0, 996, 384 } },
    };

    for (const auto& [name, bounds] : before)
    {
        // Names missing from moved must be unchanged; at() would throw on a missing name, but both
        // snapshots come from the same table.
        const auto expected = moved.count (name) > 0 ? moved.at (name) : bounds;
        EXPECT_EQ (after.at (name), expected) << name;
    }
}

TEST_F (EditorLayout, AShortWindowLeavesTheDimNoHeight)
{
    auto access = openEditor();

    // At 64 the dim's top sits on the bottom edge, and at 40 it would be 40 - 64 = -24 high, so
    // both cases show its height is held at zero with the top still at 64.
    for (const auto height : { 64, 40 })
    {
        editor->setSize (896, height);
        EXPECT_EQ (access.bypassDim().getBounds(), juce::Rectangle<int> (0, 64, 896, 0)) << height;
    }
}

TEST_F (EditorLayout, AnOpenDialogAloneTakesTheWholeWindowOnResize)
{
    auto access = openEditor();

    auto dialog = std::make_unique<juce::Component>();
    auto* shown = dialog.get();
    // showOverlay takes ownership of the component, and the raw pointer kept above stays valid
    // only while the editor holds it.
    editor->showOverlay (std::move (dialog));
    ASSERT_EQ (shown->getParentComponent(), editor.get());
    EXPECT_EQ (shown->getBounds(), editor->getLocalBounds());

    const auto before = allBounds (access);
    // While the overlay is open, a resize fits only the overlay to the new size and keeps it the
    // topmost child; allBounds equal to before shows no control was laid out again.
    editor->setSize (1000, 500);

    EXPECT_EQ (shown->getBounds(), juce::Rectangle<int> (0, 0, 1000, 500));
    EXPECT_EQ (editor->getChildren().getLast(), shown);
    EXPECT_EQ (allBounds (access), before);

    // Once it has closed, the layout follows the window again.
    editor->overlayClosed (shown);
    editor->setSize (896, 384);
    EXPECT_EQ (access.bypassButton().getX(), 798);
}

TEST_F (EditorLayout, ClosingTheEditorDeletesAnOpenDialog)
{
    openEditor();

    juce::Component::SafePointer<juce::Component> host;
    int results = 0;
    // The arguments are the parent, a factory for the content, a callback given the shown host,
    // and one given each result; the host goes into a SafePointer so that its deletion reads as
    // null.
    TavDialog::showEmbeddedDialog<TavDialog::ConfirmContent> (
        editor.get(),
        [] { return std::make_unique<TavDialog::ConfirmContent> ("Title", "Message", "OK", "CANCEL"); },
        [&host] (TavDialog::ConfirmContent*, juce::Component* shownHost, TavDialog::FinishFunction) { host = shownHost; },
        [&results] (TavDialog::ConfirmContent*, int) { ++results; });

    ASSERT_NE (host.getComponent(), nullptr);
    EXPECT_EQ (host->getParentComponent(), editor.get());

    // Closing the editor must delete the dialog's host along with it, and the 50 ms pump
    // afterwards shows that no result callback fires for the discarded dialog.
    closeEditor();
    EXPECT_EQ (host.getComponent(), nullptr);
    pump (50);
    EXPECT_EQ (results, 0);
}
