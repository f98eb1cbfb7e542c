#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>

// Points HOME (and with it JUCE's application-data folder, $HOME/.config on Linux) at a fresh
// temporary folder for the life of the test program, so no test touches a real user's files.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = "/tmp/korva-test-home-XXXXXX";

        if (mkdtemp (pattern.data()) == nullptr)
            return;

        path = pattern;
        setenv ("HOME", path.c_str(), 1);
        setenv ("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    }

    ~TemporaryHome()
    {
        if (isValid())
            juce::File (path).deleteRecursively();
    }

    bool isValid() const noexcept { return ! path.empty(); }

private:
    std::string path;
};
