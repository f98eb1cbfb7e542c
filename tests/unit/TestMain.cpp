#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test runs with HOME pointed at a fresh temporary folder, so JUCE's application-data folder
// ($HOME/.config on Linux) never reaches a real user's files.
int main (int argc, char** argv)
{
    char homeTemplate[] = "/tmp/korva-test-home-XXXXXX";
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
