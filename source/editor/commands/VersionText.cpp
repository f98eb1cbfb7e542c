#include "VersionText.h"

// Builds the version line from a fixed prefix and the build macro JucePlugin_VersionString.
juce::String versionText()
{
    return juce::String ("KORVA v") + JucePlugin_VersionString;
}
