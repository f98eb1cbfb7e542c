/*
 * Builds a menu of four BarButtons stacked top to bottom. Each button runs a caller-supplied
 * action when clicked, then the shared close callback. Only the first row rounds its top corners
 * and only the last its bottom ones, so the stack reads as one rounded panel. The paste row starts
 * disabled when pasteEnabled is false.
 */
#include "TavStateMenu.h"

#include "kit/looks/EmbeddedFonts.h"

namespace TavDialog
{
namespace
{
constexpr float itemFontHeight = 18.0f;
constexpr int itemHeight = 32;
constexpr float itemCornerRadius = 12.0f;
constexpr int itemTextInset = 16;
} // namespace

TavStateMenu::TavStateMenu (const juce::String& firstItemText, bool pasteEnabled,
                            Action firstItemAction, Action copyAction, Action pasteAction, Action resetAction,
                            Action closeCallback)
    : onClose (std::move (closeCallback)),
      otherSlotItem (firstItemText, montserratMediumFont (itemFontHeight)),
      copyItem ("Copy state", montserratMediumFont (itemFontHeight)),
      pasteItem ("Paste state", montserratMediumFont (itemFontHeight)),
      resetItem ("Reset to default", montserratMediumFont (itemFontHeight))
{
    setOpaque (false);

    // Each button's name becomes its shown text.
    for (auto* item : { &otherSlotItem, &copyItem, &pasteItem, &resetItem })
        item->setText (item->getName());

    addItem (otherSlotItem, std::move (firstItemAction), true, true, false, false);
    addItem (copyItem, std::move (copyAction), false, false, false, false);
    addItem (pasteItem, std::move (pasteAction), false, false, false, false);
    // The last row rounds both bottom corners, closing off the panel's outline.
    addItem (resetItem, std::move (resetAction), false, false, true, true);

    pasteItem.setEnabled (pasteEnabled);
}

void TavStateMenu::addItem (BarButton& button, Action action,
                            bool roundTopLeft, bool roundTopRight, bool roundBottomLeft, bool roundBottomRight)
{
    addAndMakeVisible (button);
    button.brightText = true;
    button.justification = juce::Justification::centredLeft;
    button.textInset = itemTextInset;

    const auto radius = [] (bool round) { return round ? itemCornerRadius : 0.0f; };
    button.setCornerRadii (radius (roundTopLeft), radius (roundTopRight), radius (roundBottomLeft), radius (roundBottomRight));

    button.onClick = [this, action = std::move (action)]
    {
        // The action may delete the menu and with it this very function, so everything used
        // afterwards lives on the stack.
        const juce::Component::SafePointer<TavStateMenu> menu (this);
        const auto run = action;

        if (run)
            run();

        if (menu == nullptr)
            return;

        // onClose is copied before the call, for the same reason run is: the callback may delete
        // the menu.
        if (const auto close = menu->onClose)
            close();
    };
}

void TavStateMenu::resized()
{
    int y = 0;

    for (auto* item : { &otherSlotItem, &copyItem, &pasteItem, &resetItem })
    {
        // Rows are 32 px tall but clipped to the space left, so a 70 px menu gives 32, 32, 6 and
        // 0.
        const auto h = juce::jmin (juce::jmax (0, getHeight() - y), itemHeight);
        item->setBounds (0, y, getWidth(), h);
        y += h;
    }
}
} // namespace TavDialog
