/*
 * Opens an embedded dialog by wrapping the content in an EmbeddedDialogHost, handing it to the
 * overlay owner and starting the opening fade. The host's dismiss callback is a finish function.
 * That function starts the closing fade, asks the editor to remove the host once the fade ends,
 * and then delivers the result.
 */
#include "kit/dialogs/ShowEmbeddedDialog.h"

#include <atomic>

namespace TavDialog
{
namespace
{
    FinishFunction makeFinishFunction (juce::Component& editor, EmbeddedDialogHost& host,
                                       std::function<void (int)> deliverResult)
    {
        // Shared by every copy of the returned function: exchange lets only the first call
        // through, so a second click or dismiss does nothing.
        auto closed = std::make_shared<std::atomic<bool>> (false);
        juce::Component::SafePointer<juce::Component> weakEditor (&editor);
        juce::Component::SafePointer<EmbeddedDialogHost> weakHost (&host);

        return [closed, weakEditor, weakHost, deliverResult] (int buttonIndex) {
            if (closed->exchange (true))
                return;

            // The flag is already set here, so when the editor or host is gone no result is ever
            // delivered.
            if (weakEditor == nullptr || weakHost == nullptr)
                return;

            // The completion runs after the fade, by which time either side may be deleted, so
            // both weak pointers are checked again.
            weakHost->beginClose ([weakEditor, weakHost] {
                if (weakEditor == nullptr || weakHost == nullptr)
                    return;

                if (auto* owner = dynamic_cast<Tavrix::ui::OverlayOwner*> (weakEditor.getComponent()))
                    owner->overlayClosed (weakHost.getComponent());
            });

            // The result may close the editor and with it this function's owner: call a copy.
            if (auto deliver = deliverResult)
                deliver (buttonIndex);
        };
    }
} // namespace

OpenedDialog openEmbeddedDialog (juce::Component& editor, Tavrix::ui::OverlayOwner& owner,
                                 std::unique_ptr<TavModalContent> content,
                                 std::function<void (int buttonIndex)> deliverResult)
{
    auto host = std::make_unique<EmbeddedDialogHost> (std::move (content), EmbeddedDialogHost::DismissCallback {});
    auto* hostPointer = host.get();
    juce::Component::SafePointer<EmbeddedDialogHost> weakHost (hostPointer);

    auto finish = makeFinishFunction (editor, *hostPointer, std::move (deliverResult));
    hostPointer->setDismissCallback (finish);

    // The owner now holds the host; the weak pointer tells whether the host still exists before
    // the fade starts.
    owner.showOverlay (std::move (host));

    if (weakHost != nullptr)
        weakHost->beginOpen();

    // host is null when the host did not survive showOverlay.
    return { weakHost.getComponent(), finish };
}
} // namespace TavDialog
