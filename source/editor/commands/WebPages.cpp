/*
 * Opens the manual or the website through a replaceable launch function that receives the page's
 * URL.
 */
#include "WebPages.h"

WebPageOpener::WebPageOpener (Launch launchToUse)
    : launch (std::move (launchToUse))
{
}

void WebPageOpener::openManual() const
{
    // When the launcher is empty, both open calls do nothing.
    if (launch != nullptr)
        launch (juce::URL (WebPages::manualAddress));
}

void WebPageOpener::openWebsite() const
{
    if (launch != nullptr)
        launch (juce::URL (WebPages::websiteAddress));
}

void WebPageOpener::launchInDefaultBrowser (const juce::URL& url)
{
    // The result of launchInDefaultBrowser is ignored, so a failed launch goes unreported.
    url.launchInDefaultBrowser();
}
