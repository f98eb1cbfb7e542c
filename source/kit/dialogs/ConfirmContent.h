#pragma once

#include "kit/dialogs/ModalMessageLabel.h"
#include "kit/dialogs/TavModalContent.h"
#include "kit/widgets/BarButton.h"

namespace TavDialog
{
/** A notice or question: title, message and one or two buttons. An empty confirm text gives "OK";
    an empty cancel text hides the cancel button. 480 wide; as tall as the message needs, from 180
    to 360 pixels (a longer message scrolls). */
class ConfirmContent : public TavModalContent
{
public:
    ConfirmContent (const juce::String& title, const juce::String& message,
                    const juce::String& confirmText, const juce::String& cancelText);

    void resized() override;

    juce::Label prefixLabel, titleLabel;
    Tavrix::ui::ModalMessageLabel messageLabel;
    BarButton confirmButton, cancelButton;

    static constexpr int contentWidth = 480;
    static constexpr int minimumHeight = 180;
    static constexpr int maximumHeight = 360;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmContent)
};
} // namespace TavDialog
