#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// The hosted plug-in must never write into a real user's folders either.
int main (int argc, char** argv)
{
    char homeTemplate[] = "/tmp/korva-host-home-XXXXXX";
    const char* home = mkdtemp (homeTemplate);

    if (home == nullptr)
        return 2;

    setenv ("HOME", home, 1);
    setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);

    testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}
