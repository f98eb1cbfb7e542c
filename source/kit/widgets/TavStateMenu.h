#pragma once

#include "BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace TavDialog
{
// The four-row A/B menu shown in a call-out: a caller-named first row (the copy to the other
// slot), then "Copy state", "Paste state" and "Reset to default". Clicking a row runs its action
// and then, while the menu still exists, the close callback.
class TavStateMenu : public juce::Component
{
public:
    using Action = std::function<void()>;

    TavStateMenu (const juce::String& firstItemText, bool pasteEnabled,
                  Action firstItemAction, Action copyAction, Action pasteAction, Action resetAction,
                  Action closeCallback);

    void resized() override;

    Action onClose;

private:
    void addItem (BarButton& button, Action action,
                  bool roundTopLeft, bool roundTopRight, bool roundBottomLeft, bool roundBottomRight);

    BarButton otherSlotItem;
    BarButton copyItem;
    BarButton pasteItem;
    BarButton resetItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavStateMenu)
};
} // namespace TavDialog
