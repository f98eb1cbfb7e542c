#pragma once

#include <juce_core/juce_core.h>

// The advanced panel's version line, "KORVA v" and the build's version.
juce::String versionText();
