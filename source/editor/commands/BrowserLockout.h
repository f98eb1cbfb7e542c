#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// After a click on the preset display closes the browser, the same click sequence must not open
// it again at once: for 220 ms a click is ignored. The clock (milliseconds, as
// juce::Time::getMillisecondCounter) is injectable for tests.
class BrowserLockout
{
public:
    using Clock = std::function<juce::uint32()>;
    static constexpr juce::uint32 lockoutMs = 220;

    explicit BrowserLockout (Clock clockToUse = &juce::Time::getMillisecondCounter);

    void start();
    bool isLockedOut() const;

private:
    Clock clock;
    juce::uint32 startedAtMs = 0;
    bool started = false;
};

enum class PresetDisplayClick { closeBrowser, openBrowser, ignore };

// What a click on the preset display does; closing starts the lockout.
PresetDisplayClick presetDisplayClicked (bool browserOpen, BrowserLockout& lockout);
