/*
 * Records a start time from the injected clock. `isLockedOut` compares the elapsed milliseconds
 * with `lockoutMs`, and `presetDisplayClicked` uses the lockout to choose what a click does.
 */
#include "BrowserLockout.h"

BrowserLockout::BrowserLockout (Clock clockToUse)
    : clock (std::move (clockToUse))
{
}

void BrowserLockout::start()
{
    startedAtMs = clock();
    // Before any `start`, `started` is false, so a clock near zero cannot read as locked out.
    started = true;
}

bool BrowserLockout::isLockedOut() const
{
    // Unsigned difference: stays right across the counter's wrap.
    return started && clock() - startedAtMs < lockoutMs;
}

PresetDisplayClick presetDisplayClicked (bool browserOpen, BrowserLockout& lockout)
{
    if (browserOpen)
    {
        lockout.start();
        return PresetDisplayClick::closeBrowser;
    }

    return lockout.isLockedOut() ? PresetDisplayClick::ignore : PresetDisplayClick::openBrowser;
}
