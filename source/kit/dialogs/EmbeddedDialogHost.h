#pragma once

#include "kit/dialogs/ModalTransitionHost.h"
#include "kit/dialogs/TavModalContent.h"

#include <functional>

namespace TavDialog
{
/** The layer of one embedded dialog: centres its content, turns Escape into index 0 and Return
    into index 1 (when the content accepts Return, or with Ctrl held), and swallows clicks on the
    scrim. While closing it consumes every key. */
class EmbeddedDialogHost : public Tavrix::ui::ModalTransitionHost
{
public:
    using DismissCallback = std::function<void (int buttonIndex)>;

    EmbeddedDialogHost (std::unique_ptr<TavModalContent> contentToOwn, DismissCallback onDismiss);

    void setDismissCallback (DismissCallback onDismiss);

    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    static constexpr int fallbackWidth = 640;
    static constexpr int fallbackHeight = 384;

private:
    void dismiss (int buttonIndex);

    juce::Component::SafePointer<TavModalContent> dialogContent;
    DismissCallback dismissCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};
} // namespace TavDialog
