/*
 * Fades its owned content and a dark scrim in on beginOpen and out on beginClose, driven by a 16
 * ms timer along a smoothstep curve over fadeMs. Of the hosts stacked under one parent, normally
 * one paints the scrim. An opening host takes it over and starts from the sibling's progress, so
 * the darkness does not jump. A closing host hands it to the frontmost sibling that is not itself
 * closing. beginClose runs its completion when the fade-out ends, and that completion may delete
 * the host.
 */
#include "kit/dialogs/ModalTransitionHost.h"

#include "kit/widgets/Smoothstep.h"

namespace Tavrix::ui
{
namespace
{
    uint8_t toAlphaByte (float alpha) noexcept
    {
        // Rounded and clamped to a byte, so 0.5 gives 128 and values above 1 give 255.
        return (uint8_t) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f));
    }
} // namespace

ModalTransitionHost::ModalTransitionHost (std::unique_ptr<juce::Component> contentToOwn)
    : content (contentToOwn.release())
{
    setOpaque (false);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setInterceptsMouseClicks (true, true);

    if (content != nullptr)
    {
        addAndMakeVisible (*content);
        // Starts fully transparent; beginOpen fades it in.
        content->setAlpha (0.0f);
    }
}

ModalTransitionHost::~ModalTransitionHost()
{
    // Stopped first so that no timer callback runs on a host being destroyed.
    stopTimer();

    // The look-and-feel may belong to the content, so it goes before the content does.
    setLookAndFeel (nullptr);

    closeCompletion = nullptr;
    delete content.getComponent();
}

void ModalTransitionHost::beginOpen()
{
    // Runs before scrimProgress is set because it sets scrimStart from any sibling that was
    // painting the scrim, so this host starts at that darkness.
    takeScrimFromOpenSiblings();
    scrimProgress = scrimStart;
    startFade();
}

void ModalTransitionHost::beginClose (std::function<void()> completion)
{
    // A second close is ignored, so only the first completion ever runs.
    if (closing)
        return;

    closing = true;
    closeCompletion = std::move (completion);
    // The fade-out starts from the content's current alpha, so closing half-way through opening
    // does not jump to full opacity first.
    closeStartAlpha = content != nullptr ? content->getAlpha() : 0.0f;
    scrimStart = scrimProgress;

    if (paintsScrim)
        handScrimToTopmostOpenSibling();

    // Disabled so the content takes no input while it fades out.
    if (content != nullptr)
        content->setEnabled (false);

    startFade();
}

void ModalTransitionHost::paint (juce::Graphics& g)
{
    if (! paintsScrim)
        return;

    g.fillAll (juce::Colours::black.withAlpha (toAlphaByte (scrimProgress * scrimOpacity)));
}

void ModalTransitionHost::finishAnimation()
{
    if (! isTimerRunning())
        return;

    // Moving the start back by a whole fade makes t reach 1 in this callback, so the transition
    // ends at once, completion included.
    transitionStart -= fadeMs;
    timerCallback();
}

void ModalTransitionHost::timerCallback()
{
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - transitionStart;
    const auto t = (float) juce::jlimit (0.0, 1.0, elapsed / fadeMs);
    const auto s = smoothstep (t);

    // The byte conversion rounds the content's alpha to steps of 1/255.
    if (content != nullptr)
        content->setAlpha (toAlphaByte (closing ? (1.0f - s) * closeStartAlpha : s) / 255.0f);

    // Example: opening from a scrimStart of 0.4, half-way (s = 0.5) gives 0.4 + 0.6 × 0.5 = 0.7;
    // closing from 0.8 gives 0.4 at the same point.
    scrimProgress = closing ? (1.0f - s) * scrimStart
                            : scrimStart + (1.0f - scrimStart) * s;
    repaint();

    if (t < 1.0f)
        return;

    stopTimer();

    if (closing)
    {
        // The completion usually deletes this host, so nothing here is touched after it.
        auto completion = std::move (closeCompletion);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
        closeCompletion = nullptr;

        if (completion)
            completion();
    }
}

void ModalTransitionHost::takeScrimFromOpenSiblings()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // Every sibling host painting a scrim gives it up, and the last one's progress becomes this
    // host's starting point.
    for (auto* child : parent->getChildren())
    {
        auto* other = dynamic_cast<ModalTransitionHost*> (child);

        if (other == nullptr || other == this || ! other->paintsScrim)
            continue;

        scrimStart = other->scrimProgress;
        other->paintsScrim = false;
        other->repaint();
    }
}

void ModalTransitionHost::handScrimToTopmostOpenSibling()
{
    if (auto* parent = getParentComponent())
    {
        // Walks from the frontmost child backwards, so the highest sibling not already closing
        // gets the scrim; if there is none, this host keeps painting it while it fades out.
        for (int i = parent->getNumChildComponents(); --i >= 0;)
        {
            auto* other = dynamic_cast<ModalTransitionHost*> (parent->getChildComponent (i));

            if (other == nullptr || other == this || other->closing)
                continue;

            other->paintsScrim = true;
            other->scrimProgress = scrimProgress;
            other->scrimStart = scrimProgress;
            other->repaint();
            paintsScrim = false;
            return;
        }
    }
}

void ModalTransitionHost::startFade()
{
    transitionStart = juce::Time::getMillisecondCounterHiRes();
    // A 16 ms interval gives about 60 updates a second.
    startTimer (16);
}
} // namespace Tavrix::ui
