/*
 * Restores the editor's layer order. The background is sent to the back, then each layer is
 * brought to the front in the back-to-front order that overlayFrontOrder collects. Afterwards the
 * current dialog may take the keyboard focus.
 */
#include "OverlayZOrder.h"

std::vector<juce::Component*> overlayFrontOrder (const OverlayLayers& layers)
{
    std::vector<juce::Component*> order;
    const auto add = [&order] (juce::Component* component)
    {
        if (component != nullptr)
            order.push_back (component);
    };

    add (layers.bypassDim);

    // Hidden panels are left out, so a closed panel does not climb above the dim.
    for (auto* panel : layers.panels)
        if (panel != nullptr && panel->isVisible())
            order.push_back (panel);

    for (auto* component : layers.topBar)
        add (component);

    add (layers.infoToggle);

    for (auto* component : layers.flashes)
        add (component);

    for (auto* component : layers.callouts)
        add (component);

    add (layers.currentDialog);
    return order;
}

void applyOverlayZOrder (const OverlayLayers& layers)
{
    if (layers.background != nullptr)
        layers.background->toBack();

    // Each toFront call puts the component in front of all the earlier ones, so the last in the
    // list ends on top. The false argument keeps the focus where it is.
    for (auto* component : overlayFrontOrder (layers))
        component->toFront (false);

    if (layers.currentDialog != nullptr)
        giveDialogTheFocus (*layers.currentDialog);
}

void giveDialogTheFocus (juce::Component& dialog)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* owner = dialog.getParentComponent();

    // Returns early when nothing has focus (for example, another program is active), when the
    // dialog is detached, or when the focus is already on the dialog or a child such as its text
    // field.
    if (focused == nullptr || owner == nullptr || dialog.hasKeyboardFocus (true))
        return;

    // The focus is only taken when it rests on the editor itself or on a component inside it.
    if (focused == owner || owner->isParentOf (focused))
        dialog.grabKeyboardFocus();
}

juce::Rectangle<int> bypassDimBounds (int editorWidth, int editorHeight) noexcept
{
    // An 800 x 500 editor gets a dim of 0, 64, 800, 436. Editors shorter than 64 pixels get a
    // zero-height dim.
    return { 0, 64, editorWidth, juce::jmax (0, editorHeight - 64) };
}
