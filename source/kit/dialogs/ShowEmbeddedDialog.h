#pragma once

#include "kit/dialogs/EmbeddedDialogHost.h"
#include "kit/dialogs/OverlayOwner.h"
#include "kit/dialogs/TavModalContent.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace TavDialog
{
/** Closes the dialog with a button index: 1 confirm, 0 cancel or dismiss. Every copy of one
    dialog's finish function shares one closed flag, so the dialog reports exactly one result
    however many copies are called, however often. */
using FinishFunction = std::function<void (int buttonIndex)>;

struct OpenedDialog
{
    juce::Component* host = nullptr;
    FinishFunction finish;
};

/** The untyped core of showEmbeddedDialog: wraps the content in a host, hands the host to the
    owner and starts the opening fade. `deliverResult` receives the index once, right after the
    closing fade has begun. */
OpenedDialog openEmbeddedDialog (juce::Component& editor, Tavrix::ui::OverlayOwner& owner,
                                 std::unique_ptr<TavModalContent> content,
                                 std::function<void (int buttonIndex)> deliverResult);

/** Opens a content over the editor's overlay stack. Nothing happens when the editor is not an
    OverlayOwner. The set-up callback wires the content's buttons to the finish function and puts
    the content's look-and-feel on the host; the result callback runs once, while the content still
    exists, and not at all when the content or the editor is gone by then. */
template <typename ContentType>
void showEmbeddedDialog (juce::Component* editor,
                         std::function<std::unique_ptr<ContentType>()> createContent,
                         std::function<void (ContentType* content, juce::Component* host, FinishFunction finish)> setUp,
                         std::function<void (ContentType* content, int buttonIndex)> onResult)
{
    static_assert (std::is_base_of_v<TavModalContent, ContentType>);

    auto* owner = dynamic_cast<Tavrix::ui::OverlayOwner*> (editor);

    if (owner == nullptr || ! createContent)
        return;

    auto content = createContent();
    jassert (content != nullptr);

    if (content == nullptr)
        return;

    auto* typedContent = content.get();
    juce::Component::SafePointer<ContentType> weakContent (typedContent);

    auto opened = openEmbeddedDialog (*editor, *owner, std::move (content),
                                      [weakContent, onResult] (int buttonIndex) {
                                          if (onResult && weakContent != nullptr)
                                              onResult (weakContent.getComponent(), buttonIndex);
                                      });

    if (setUp)
        setUp (typedContent, opened.host, opened.finish);
}
} // namespace TavDialog
