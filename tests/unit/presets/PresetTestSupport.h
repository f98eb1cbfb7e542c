#pragma once

#include <juce_core/juce_core.h>

#include <string>

// A fresh folder under the test run's temporary HOME, removed again afterwards.
struct TemporaryFolder
{
    TemporaryFolder()
        : folder (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                      .getNonexistentChildFile ("korva-presets", {}, false))
    {
        folder.createDirectory();
    }

    ~TemporaryFolder()
    {
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }

    juce::File operator/ (const char* relativePath) const { return folder.getChildFile (relativePath); }

    juce::File folder;
};

inline bool writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    return file.replaceWithData (bytes.data(), bytes.size());
}

inline std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data.toString().toStdString();
}

// A preset file of a root and the given lines, as the library writes them.
inline std::string presetText (const std::string& rootAttributes, const std::string& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PARAMETERS_V2" + rootAttributes + ">\n"
           + children + "</PARAMETERS_V2>\n";
}

inline std::string param (const std::string& id, const std::string& value)
{
    return "  <PARAM id=\"" + id + "\" value=\"" + value + "\"/>\n";
}
