#pragma once

#include <juce_core/juce_core.h>

// The maker's folder in the user's application-data folder (~/.config/Tavrix on Linux). It holds
// every product's own folder and the small settings files that all of a product's instances share.
inline juce::File makerFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tavrix");
}
