/*
 * Returns the maker's folder inside the user's application-data directory, or an empty file when
 * there is none.
 */
#include "MakerFolder.h"

juce::File makerFolder()
{
    const auto applicationData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

    if (applicationData.getFullPathName().isEmpty())
        return {};

    return applicationData.getChildFile ("Tavrix");
}
