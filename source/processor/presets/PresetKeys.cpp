/*
 * Normalises and checks the text that names presets: ids given as paths, factory paths read back
 * from a marker, names the user types, and text meant for XML. The Windows file-name rules
 * (forbidden characters, trailing dots and spaces, device names) are applied whatever the
 * platform. sanitisePresetName cleans a typed name in order: extension, forbidden characters,
 * doubled spaces, trailing dots, then length.
 */
#include "PresetKeys.h"

#include "../StrictUtf8.h"
#include "../state/StateFormat.h"

namespace
{
constexpr int maxNameLength = 64;

juce::String withoutTavExtension (const juce::String& text)
{
    const juce::String extension (StateFormat::presetFileExtension);
    // The extension match ignores case, and the trim after dropping it turns "My Kit .TAV" into
    // "My Kit".
    return text.endsWithIgnoreCase (extension) ? text.dropLastCharacters (extension.length()).trim() : text;
}

juce::String withoutTrailingSpacesAndDots (juce::String text)
{
    // This loops because trim alone keeps the dots: "Kit. ." loses a dot, then a space, then a
    // dot, and becomes "Kit".
    while (text.endsWithChar (' ') || text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);

    return text.trim();
}

bool isForbiddenInName (juce::juce_wchar c) noexcept
{
    // Control characters below 0x20 and the nine characters Windows forbids in file names.
    return c < 0x20 || juce::String ("\"*/:<>?\\|").containsChar (c);
}

// XML 1.0's Char production.
bool isXmlChar (juce::juce_wchar c) noexcept
{
    const auto u = (juce::uint32) c;
    return u == '\t' || u == '\n' || u == '\r' || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
           || (u >= 0x10000 && u <= 0x10FFFF);
}

bool isEmptyOrDots (const juce::String& name)
{
    return name.isEmpty() || name == "." || name == "..";
}

// Names Windows reserves for devices, whatever follows the first '.'.
bool isReservedDeviceName (const juce::String& name)
{
    // For example, "com1.backup" has the stem "COM1" and is reserved, while "COM0" and "COM10" are
    // not.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
           && stem[3] >= '1' && stem[3] <= '9';
}
} // namespace

juce::String normalisePresetId (const juce::String& text)
{
    // For example, " \Kits//Snare.tav " becomes "/Kits//Snare" after trimming, turning backslashes
    // into slashes and dropping the extension. Stripping the leading slash and collapsing the
    // double slash then gives "Kits/Snare".
    auto id = withoutTavExtension (text.trim().replaceCharacter ('\\', '/'));

    while (id.startsWithChar ('/'))
        id = id.substring (1);

    // The loop is needed because one pass turns "///" into "//", which still contains a double
    // slash.
    while (id.contains ("//"))
        id = id.replace ("//", "/");

    return id;
}

bool isPlainFactoryPath (const juce::String& relativePath)
{
    // Backslashes and colons are refused outright, so no Windows separator or drive letter gets
    // through.
    if (relativePath.containsAnyOf ("\\:") || relativePath.startsWithChar ('/'))
        return false;

    const auto segments = juce::StringArray::fromTokens (relativePath, "/", {});

    // A lone "Factory" has only one segment and fails. A ".." segment anywhere, as in
    // "Factory/../x.tav", fails in the loop below.
    if (segments.size() < 2 || segments[0] != "Factory")
        return false;

    for (const auto& segment : segments)
        if (isEmptyOrDots (segment))
            return false;

    return true;
}

bool xmlCanCarry (const juce::String& text) noexcept
{
    // A file name's bytes reach the string unchecked. Where they are not strict UTF-8 the writer's
    // decoding can differ from the iterator's (a broken sequence hides the byte after it), so such
    // text is refused whole before its characters are looked at.
    if (! StrictUtf8::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return false;

    for (auto c : text)
        if (! isXmlChar (c))
            return false;

    return true;
}

juce::String sanitisePresetName (const juce::String& typedName, juce::String& error)
{
    error.clear();

    auto name = withoutTavExtension (typedName.trim());

    juce::String cleaned;
    for (auto c : name)
        cleaned << (isForbiddenInName (c) ? juce::juce_wchar (' ') : c);

    name = cleaned.trim();
    // Runs of spaces, including those left where forbidden characters were replaced, shrink to
    // one, so "a<>b" becomes "a  b" and then "a b".
    while (name.contains ("  "))
        name = name.replace ("  ", " ");

    name = withoutTrailingSpacesAndDots (name.trim());

    // The name is cut at 64 characters and then stripped of trailing spaces and dots again, so the
    // result can be shorter than 64.
    if (! isEmptyOrDots (name) && name.length() > maxNameLength)
        name = withoutTrailingSpacesAndDots (name.substring (0, maxNameLength).trimEnd());

    // On refusal the function returns an empty string and sets the error text. On success the
    // error was already cleared at the start.
    if (isEmptyOrDots (name) || isReservedDeviceName (name))
    {
        error = "Preset name is invalid.";
        return {};
    }

    return name;
}
