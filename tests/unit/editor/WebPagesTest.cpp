/*
 * Checks that the manual and website commands send their addresses to an injected opener, in call
 * order, that the website matches the plugin's manufacturer-website macro, and that the version
 * text names the product and the version.
 */
#include "editor/commands/VersionText.h"
#include "editor/commands/WebPages.h"

#include <gtest/gtest.h>

TEST (WebPages, ManualAndWebsiteOpenTheMakersPages)
{
    juce::StringArray opened;
    // The opener takes a callback instead of launching a browser, so the test can record the URLs.
    const WebPageOpener opener ([&opened] (const juce::URL& url) { opened.add (url.toString (false)); });

    opener.openManual();
    opener.openWebsite();

    EXPECT_EQ (opened, (juce::StringArray { WebPages::manualAddress, WebPages::websiteAddress }));
    for (const auto& address : opened)
        EXPECT_TRUE (address.startsWith ("https://tavrix.com/")) << address;
}

TEST (WebPages, TheFactoryInformationCarriesTheSameWebsite)
{
    // STREQ compares the characters of the two C strings, not their pointers.
    EXPECT_STREQ (JucePlugin_ManufacturerWebsite, WebPages::websiteAddress);
}

TEST (VersionText, NamesTheProductAndTheBuildVersion)
{
    EXPECT_EQ (versionText(), "KORVA v1.5.4");
}
