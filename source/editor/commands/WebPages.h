#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The maker's pages that the MANUAL and WEBSITE buttons open. The website is also the maker's
// address in the plug-in's factory information (COMPANY_WEBSITE in CMakeLists.txt; a test keeps
// the two equal).
namespace WebPages
{
inline constexpr const char* manualAddress = "https://tavrix.com/korva/manual";
inline constexpr const char* websiteAddress = "https://tavrix.com/korva";
} // namespace WebPages

// Opens the pages, fire-and-forget. The default launches the system's browser; tests pass a
// recorder instead so that no browser opens.
class WebPageOpener
{
public:
    using Launch = std::function<void (const juce::URL&)>;

    explicit WebPageOpener (Launch launchToUse = launchInDefaultBrowser);

    void openManual() const;
    void openWebsite() const;

    static void launchInDefaultBrowser (const juce::URL& url);

private:
    Launch launch;
};
