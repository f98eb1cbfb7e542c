/*
 * Under AAX the editor owns a transparent shield kept in front of all its other children and sized
 * to match it. When the automation chord is held with the left button, the shield's hit test and
 * mouse-down look beneath it for the control under the point. That control is found through
 * ParameterHitTest or the parameter property tag, and the shield records its index.
 * getControlParameterIndex then reports that index to the host, but only when asked about the
 * shield itself. Without the chord, hitTest returns false and clicks fall through to the controls
 * below.
 */
#include "AutomationEditor.h"

#include "AutomationGesture.h"
#include "ParameterHitTest.h"
#include "ParameterTag.h"

namespace tavAaxAutomation
{
namespace
{
// Walks up from the hit component to the editor; a text editor anywhere in that chain means the
// click belongs to text entry, so no parameter is searched.
bool isInsideTextEditor (juce::Component* component, const juce::Component& editor)
{
    for (; component != nullptr && component != &editor; component = component->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (component) != nullptr)
            return true;

    return false;
}

// Any second button held means this is not the plain left-click chord.
bool isLeftButtonAlone (const juce::ModifierKeys& mods) noexcept
{
    return mods.isLeftButtonDown() && ! mods.isRightButtonDown() && ! mods.isMiddleButtonDown();
}
} // namespace

//==============================================================================
Editor::Editor (juce::AudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse)
{
    if (processorToUse.wrapperType == juce::AudioProcessor::wrapperType_AAX)
        shield = std::make_unique<GestureShield> (*this);
}

Editor::~Editor()
{
    shield.reset();
}

// Returns the index recorded at the last mouse-down only when the component asked about is the
// shield; every other component, and every editor without a shield, gets -1.
int Editor::getControlParameterIndex (juce::Component& component)
{
    return shield != nullptr && &component == shield.get() ? shield->getRecordedIndex() : -1;
}

//==============================================================================
Editor::GestureShield::GestureShield (Editor& ownerToUse)
    : owner (ownerToUse)
{
    // Taking no focus keeps keyboard input with the controls beneath, even though the shield is
    // the frontmost child.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    setAccessible (false);

    // Added last, so it starts in front of the existing children; componentChildrenChanged keeps
    // it there as more are added.
    owner.addAndMakeVisible (this);
    setBounds (0, 0, owner.getWidth(), owner.getHeight());
    owner.addComponentListener (this);
}

Editor::GestureShield::~GestureShield()
{
    owner.removeComponentListener (this);
}

void Editor::GestureShield::mouseDown (const juce::MouseEvent& event)
{
    // Cleared first so that a mouse-down without the chord, or over no tagged control, never
    // leaves an older index behind.
    recordedIndex = -1;

    if (isAutomationGesture() == 0 || ! isLeftButtonAlone (event.mods))
        return;

    const auto search = findParameterAt (*this, event.getPosition());
    recordedIndex = search.found ? search.index : -1;
}

bool Editor::GestureShield::hitTest (int x, int y)
{
    // searching is tested first because findParameterAt calls getComponentAt on the editor, which
    // hit-tests the shield again; returning false there lets the search see the controls beneath.
    if (searching || ! currentKeyStates().leftButton || isAutomationGesture() == 0
        || juce::Component::getCurrentlyModalComponent() != nullptr)
        return false;

    // Claims the click whenever a tagged control lies under the point, even one whose index has
    // been turned into -1.
    return findParameterAt (*this, { x, y }).found;
}

void Editor::GestureShield::componentMovedOrResized (juce::Component&, bool, bool)
{
    setBounds (0, 0, owner.getWidth(), owner.getHeight());
}

void Editor::GestureShield::componentChildrenChanged (juce::Component&)
{
    // toFront changes the owner's children, which calls this listener again; returning here ends
    // that recursion.
    if (raising)
        return;

    const juce::ScopedValueSetter<bool> raisingNow (raising, true);
    // false, so raising the shield never takes keyboard focus.
    toFront (false);
}

//==============================================================================
ParameterSearch findParameterAt (Editor::GestureShield& shield, juce::Point<int> shieldPoint)
{
    // The setter restores false on every return path below.
    const juce::ScopedValueSetter<bool> searchingNow (shield.searching, true);

    auto& editor = shield.owner;
    // getComponentAt works in the editor's coordinates, so the shield's point is converted first.
    const auto editorPoint = editor.getLocalPoint (&shield, shieldPoint);
    auto* component = editor.getComponentAt (editorPoint);

    if (component == nullptr || isInsideTextEditor (component, editor))
        return {};

    // Walks outward from the deepest component, and the nearest one with a hit-test interface or a
    // tag wins. A disabled component ends the walk, so a control inside a disabled parent is not
    // found.
    for (; component != nullptr && component != &editor && component->isEnabled();
         component = component->getParentComponent())
    {
        ParameterSearch search;

        if (auto* hitTest = dynamic_cast<ParameterHitTest*> (component))
            search = { true, hitTest->parameterIndexAt (component->getLocalPoint (&editor, editorPoint)) };
        else if (const auto* tag = component->getProperties().getVarPointer (parameterProperty))
            search = { true, static_cast<int> (*tag) };
        else
            continue;

        if (! isAutomatableParameterIndex (editor.processor, search.index))
            search.index = -1;

        return search;
    }

    return {};
}
} // namespace tavAaxAutomation
