/*
 * Takes the keys and clicks that arrive while one embedded dialog is up and turns them into a
 * button index passed to the dismiss callback. The fading and the scrim come from
 * ModalTransitionHost.
 */
#include "kit/dialogs/EmbeddedDialogHost.h"

namespace TavDialog
{
EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<TavModalContent> contentToOwn, DismissCallback onDismiss)
    : ModalTransitionHost (std::move (contentToOwn)),
      dialogContent (dynamic_cast<TavModalContent*> (getContent())),
      dismissCallback (std::move (onDismiss))
{
}

void EmbeddedDialogHost::setDismissCallback (DismissCallback onDismiss)
{
    dismissCallback = std::move (onDismiss);
}

void EmbeddedDialogHost::mouseDown (const juce::MouseEvent&)
{
    // A click on the scrim neither closes the dialog nor reaches the editor below.
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    // Keys arriving during the fade-out are all consumed so that no second dismissal starts.
    if (isClosing())
        return true;

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        dismiss (0);
        return true;
    }

    // Any other key is returned unused so it can go on to other key listeners.
    if (! key.isKeyCode (juce::KeyPress::returnKey) || dialogContent == nullptr)
        return false;

    // For content that refuses Return, only Ctrl+Return confirms.
    if (! dialogContent->acceptsReturnKey() && ! key.getModifiers().isCtrlDown())
        return false;

    dismiss (1);
    return true;
}

void EmbeddedDialogHost::resized()
{
    if (dialogContent == nullptr)
        return;

    // Content that was never given a size gets 640 by 384, so it is not centred as a zero-size
    // box.
    if (dialogContent->getWidth() <= 0 || dialogContent->getHeight() <= 0)
        dialogContent->setSize (fallbackWidth, fallbackHeight);

    // When the content is larger than the host, centring gives negative coordinates and the
    // content overhangs equally on both sides.
    dialogContent->setTopLeftPosition ((getWidth() - dialogContent->getWidth()) / 2,
                                       (getHeight() - dialogContent->getHeight()) / 2);
}

void EmbeddedDialogHost::dismiss (int buttonIndex)
{
    // The callback may end up deleting this host, so it runs from a copy.
    if (auto callback = dismissCallback)
        callback (buttonIndex);
}
} // namespace TavDialog
