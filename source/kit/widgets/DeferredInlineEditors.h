#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace TavUI
{
// Closed inline text fields wait here for deletion on a later message-loop turn, so a field is
// never deleted inside one of its own callbacks. Their show and hide callbacks are emptied before
// deletion, so a late callback can apply nothing.
class DeferredInlineEditors final : private juce::AsyncUpdater
{
public:
    DeferredInlineEditors() = default;
    ~DeferredInlineEditors() override;

    void retire (std::unique_ptr<juce::Component> component);
    // Deletes every queued field now; only safe outside their callbacks.
    void flush();

    bool isEmpty() const noexcept { return queued.empty(); }

private:
    void handleAsyncUpdate() override;

    std::vector<std::unique_ptr<juce::Component>> queued;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeferredInlineEditors)
};
} // namespace TavUI
