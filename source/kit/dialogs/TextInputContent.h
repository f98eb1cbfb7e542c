#pragma once

#include "kit/dialogs/ModalMessageLabel.h"
#include "kit/dialogs/TavDialogTextEditor.h"
#include "kit/dialogs/TavModalContent.h"
#include "kit/widgets/BarButton.h"

#include <functional>

namespace TavDialog
{
/** A prompt with a text field (640 x 384). A single-line field submits on Return through
    onSubmit; a multi-line one takes Return as a new line, and only Ctrl+Return confirms. */
class TextInputContent : public TavModalContent
{
public:
    TextInputContent (const juce::String& title, const juce::String& message,
                      const juce::String& initialText, bool singleLine);

    void resized() override;
    bool acceptsReturnKey() const override { return singleLine; }

    std::function<void()> onSubmit;

    juce::Label prefixLabel, titleLabel;
    Tavrix::ui::ModalMessageLabel messageLabel;
    TavDialogTextEditor textEditor;
    BarButton confirmButton, cancelButton;
    const bool singleLine;

    static constexpr int headerRow = 48;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputContent)
};
} // namespace TavDialog
