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

// Sets a folder's modification time far back: creating, renaming or removing anything in it brings
// the time to now, so even a temporary file that came and went shows.
class FolderWriteWatch
{
public:
    explicit FolderWriteWatch (const juce::File& watched)
        : folder (watched), watching (folder.setLastModificationTime (longAgo()))
    {
    }

    bool isWatching() const { return watching; }
    bool wasWritten() const { return folder.getLastModificationTime() != longAgo(); }

private:
    static juce::Time longAgo() { return juce::Time (2001, 0, 1, 0, 0); }

    juce::File folder;
    bool watching;
};

// Characters a hand-named preset file may bring, by whether the XML of a saved host state can
// carry them: controls, encoded surrogates, the two non-characters and code points beyond
// U+10FFFF it cannot; tab and both ends of each range XML 1.0 allows it can.
inline constexpr juce::juce_wchar charactersXmlRefuses[] { 0x01, 0x0B, 0x1F, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
                                                           0xFFFE, 0xFFFF, 0x110000 };
inline constexpr juce::juce_wchar charactersXmlCarries[] { '\t', 0x20, 0xE9, 0xD7FF, 0xE000, 0xFFFD, 0x10000,
                                                           0x1F600, 0x10FFFF };

// Text made of these bytes as they are, as JUCE takes a file name, whether UTF-8 or not.
inline juce::String textOfBytes (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes));
}

// "User/Odd", bytes E2 80 01, "Name": a sequence broken off by a control character, which JUCE's
// XML writer decodes as a character of its own while iterating the string steps over it.
inline juce::String keyWithBrokenSequence()
{
    return textOfBytes ("User/Odd\xe2\x80\x01Name");
}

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
