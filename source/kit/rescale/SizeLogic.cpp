/*
 * Tracks three percents: the stored choice, the one the host was last seen showing, and a pending
 * request. Each timer tick advances them from what the host shows and reports what the surface
 * should save, revert to or shrink to.
 */
#include "SizeLogic.h"

namespace tavRescale
{
SizeLogic::SizeLogic (int storedPercent) noexcept
    : chosenPercent (validPercent (storedPercent))
{
}

int SizeLogic::request (int percent, bool fromUser, juce::uint32 nowMs, const FitsDisplay& fits)
{
    // A new request replaces any pending one and restarts its timeout.
    pendingPercent = fittedPercent (percent, fits);
    pendingFromUser = fromUser;
    pendingSeen = false;
    pendingSince = nowMs;
    return pendingPercent;
}

SizeLogic::TickResult SizeLogic::tick (int hostPercent, juce::uint32 nowMs, const FitsDisplay& fits)
{
    TickResult result;

    if (pendingPercent != 0)
    {
        if (hostPercent == pendingPercent)
        {
            // The first tick that sees the size only marks it; the next one confirms it.
            if (! pendingSeen)
            {
                pendingSeen = true;
                return result;
            }

            // An automatic shrink also becomes the chosen percent, but only a user's pick is
            // reported for saving.
            currentPercent = chosenPercent = hostPercent;
            pendingPercent = 0;
            pendingSeen = false;

            if (pendingFromUser)
                result.savePercent = currentPercent;

            pendingFromUser = false;
        }
        else
        {
            // A miss clears the mark, so confirming a size needs two matching ticks in a row.
            pendingSeen = false;

            // Unsigned difference: right across the wrap of the millisecond counter.
            if (nowMs - pendingSince < requestTimeoutMs)
                return result;

            pendingPercent = 0;
            pendingFromUser = false;

            // The revert goes to what the host shows now if it shows any percent, else to the last
            // size it showed. With neither, revertPercent stays 0.
            if (hostPercent != 0)
                currentPercent = hostPercent;

            result.revertPercent = currentPercent;
        }
    }
    else if (hostPercent != 0)
    {
        currentPercent = hostPercent;
    }

    shrinkIfTooLarge (result, nowMs, fits);
    return result;
}

void SizeLogic::shrinkIfTooLarge (TickResult& result, juce::uint32 nowMs, const FitsDisplay& fits)
{
    if (currentPercent == 0)
        return;

    const auto fitsNow = fits (currentPercent);

    // autoShrunk lets this fire once for each stretch of not fitting. At 200 % on a display that
    // fits only 100 %, the request is for 100, and no new shrink comes until some size fits again.
    if (currentPercent > 75 && ! fitsNow && ! autoShrunk)
    {
        autoShrunk = true;
        result.shrinkPercent = request (currentPercent, false, nowMs, fits);
    }
    else if (fitsNow)
    {
        autoShrunk = false;
    }
}

int SizeLogic::percentToReapply() const noexcept
{
    if (pendingPercent != 0)
        return pendingPercent;

    return currentPercent != 0 ? currentPercent : chosenPercent;
}
} // namespace tavRescale
