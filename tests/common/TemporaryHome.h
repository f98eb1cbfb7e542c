#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

// Points HOME (and with it JUCE's application-data folder, $HOME/.config on Linux) at a fresh
// temporary folder for its own life, so no test touches a real user's files; the folder goes
// and the previous HOME and XDG_CONFIG_HOME come back when it ends.
class TemporaryHome
{
public:
    TemporaryHome()
        : previousHome (readVariable ("HOME")), previousConfigHome (readVariable ("XDG_CONFIG_HOME"))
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
        if (! isValid())
            return;

        restoreVariable ("HOME", previousHome);
        restoreVariable ("XDG_CONFIG_HOME", previousConfigHome);

        // A test may leave read-only folders behind.
        juce::File home (path);
        home.setReadOnly (false, true);
        home.deleteRecursively();
    }

    bool isValid() const noexcept { return ! path.empty(); }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

private:
    static std::optional<std::string> readVariable (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return std::string (value);

        return std::nullopt;
    }

    static void restoreVariable (const char* name, const std::optional<std::string>& value)
    {
        if (value.has_value())
            setenv (name, value->c_str(), 1);
        else
            unsetenv (name);
    }

    std::optional<std::string> previousHome, previousConfigHome;
    std::string path;
};
