#pragma once

#include <juce_core/juce_core.h>

// The maker's folder "Tavrix" in the user's application-data folder (~/.config/Tavrix on Linux),
// which holds each product's folder and the small settings files. Empty when the system names no
// application-data folder.
juce::File makerFolder();
