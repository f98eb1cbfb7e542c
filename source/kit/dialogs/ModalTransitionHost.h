#pragma once

#include "kit/timing/FinishableAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Tavrix::ui
{
/** A layer over its whole parent that owns one content component in its middle, dims everything
    below it with a black scrim and fades content and scrim in on open and out on close (250 ms,
    smoothstep).

    Hosts may be stacked in one parent. Only one of them paints the scrim at a time: a host that
    opens takes the scrim over at its current level, and a host that closes hands it, at its
    current level, to the topmost host still open, so the backdrop never dips.

    Message thread only. */
class ModalTransitionHost : public juce::Component,
                            public FinishableAnimation,
                            private juce::Timer
{
public:
    explicit ModalTransitionHost (std::unique_ptr<juce::Component> contentToOwn);
    ~ModalTransitionHost() override;

    /** Starts the opening fade; the owner sets the bounds first. */
    void beginOpen();

    /** Starts the closing fade once; `completion` runs once when it ends (it may delete this host).
        Later calls drop their completion without calling it. */
    void beginClose (std::function<void()> completion);

    bool isClosing() const noexcept { return closing; }
    /** Whether a fade runs. */
    using juce::Timer::isTimerRunning;

    /** Ends a running fade at its last frame; a closing one runs its completion. */
    void finishAnimation() override;

    void paint (juce::Graphics&) override;

    static constexpr double fadeMs = 250.0;
    static constexpr float scrimOpacity = 0.55f;

protected:
    juce::Component* getContent() const noexcept { return content.getComponent(); }

private:
    void timerCallback() override;
    void takeScrimFromOpenSiblings();
    void handScrimToTopmostOpenSibling();   // keeps it when no open sibling is left
    void startFade();

    // Owned; held weakly so that a content deleted elsewhere is noticed, not deleted twice.
    juce::Component::SafePointer<juce::Component> content;
    std::function<void()> closeCompletion;
    double transitionStart = 0.0;
    float closeStartAlpha = 0.0f;
    float scrimStart = 0.0f;
    float scrimProgress = 0.0f;
    bool closing = false;
    bool paintsScrim = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModalTransitionHost)
};
} // namespace Tavrix::ui
