#pragma once

#include "RescaleSizes.h"

#include <juce_core/juce_core.h>

namespace tavRescale
{
// The size requests of the rescaled interface, free of windows and files so that any host and
// display can be played through it. A size counts as shown only when the host has shown it on two
// consecutive ticks; a user's pick is stored only then, an automatic shrink never. A host that
// does not show a requested size within 1500 ms is asked to go back to the last size it showed.
class SizeLogic
{
public:
    // The choice read from the settings file; anything not allowed counts as 100.
    explicit SizeLogic (int storedPercent) noexcept;

    // Starts a request for the largest fitting percent not above the given one, and returns it.
    int request (int percent, bool fromUser, juce::uint32 nowMs, const FitsDisplay& fits);

    // What a tick asks of the surface. Each percent is 0 when there is nothing to do.
    struct TickResult
    {
        int savePercent = 0;    // a user's pick the host has shown: store it
        int revertPercent = 0;  // a dropped request: ask the host to go back to this percent
        int shrinkPercent = 0;  // the shown size stopped fitting: close the menu, ask for this one
    };

    // One timer tick with the percent the host shows now (0 when it shows none of them).
    TickResult tick (int hostPercent, juce::uint32 nowMs, const FitsDisplay& fits);

    int getChosenPercent() const noexcept   { return chosenPercent; }
    int getCurrentPercent() const noexcept  { return currentPercent; }
    int getPendingPercent() const noexcept  { return pendingPercent; }
    bool isPendingFromUser() const noexcept { return pendingFromUser; }
    bool isAutoShrunk() const noexcept      { return autoShrunk; }

    // The percent to ask for again after the design size changed: pending, else current, else chosen.
    int percentToReapply() const noexcept;

    static constexpr juce::uint32 requestTimeoutMs = 1500;

private:
    void shrinkIfTooLarge (TickResult&, juce::uint32 nowMs, const FitsDisplay&);

    int chosenPercent;
    int currentPercent = 0;
    int pendingPercent = 0;
    bool pendingFromUser = false;
    bool pendingSeen = false;
    bool autoShrunk = false;
    juce::uint32 pendingSince = 0;
};
} // namespace tavRescale
