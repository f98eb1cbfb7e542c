#include "DeferredInlineEditors.h"

namespace TavUI
{
DeferredInlineEditors::~DeferredInlineEditors()
{
    cancelPendingUpdate();
    flush();
}

void DeferredInlineEditors::retire (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;

    queued.push_back (std::move (component));
    triggerAsyncUpdate();
}

void DeferredInlineEditors::flush()
{
    for (auto& component : queued)
    {
        if (auto* label = dynamic_cast<juce::Label*> (component.get()))
        {
            label->onEditorShow = nullptr;
            label->onEditorHide = nullptr;
        }
    }

    // Moved out first, so a deletion that retires another field cannot disturb this loop.
    auto doomed = std::move (queued);
    queued.clear();
    doomed.clear();
}

void DeferredInlineEditors::handleAsyncUpdate()
{
    flush();
}
} // namespace TavUI
