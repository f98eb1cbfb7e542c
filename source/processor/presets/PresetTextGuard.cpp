#include "PresetTextGuard.h"

#include <algorithm>
#include <cstring>

namespace
{
bool startsWith (const char* text, const char* end, const char* prefix) noexcept
{
    const auto length = std::strlen (prefix);
    return (size_t) (end - text) >= length && std::memcmp (text, prefix, length) == 0;
}

// Markup is ASCII, and no byte of a UTF-8 sequence is, so the bytes can be scanned directly.
// Comments and processing instructions are skipped; quoted attribute values are not markup.
bool hasShallowMarkup (const char* text, const char* end) noexcept
{
    int depth = 0;

    for (auto* c = text; (c = static_cast<const char*> (std::memchr (c, '<', (size_t) (end - c)))) != nullptr;)
    {
        if (startsWith (c, end, "<!--"))
        {
            auto* close = std::search (c + 4, end, "-->", "-->" + 3);
            if (close == end)
                return false;
            c = close + 3;
            continue;
        }

        if (startsWith (c, end, "<!"))
            return false;

        const auto isEndTag = startsWith (c, end, "</");
        char quote = 0;
        auto* tagEnd = c + 1;

        for (; tagEnd < end; ++tagEnd)
        {
            if (quote != 0)
                quote = *tagEnd == quote ? 0 : quote;
            else if (*tagEnd == '"' || *tagEnd == '\'')
                quote = *tagEnd;
            else if (*tagEnd == '>')
                break;
        }

        if (tagEnd == end)
            return false;

        if (isEndTag)
            --depth;
        else if (c[1] != '?' && tagEnd[-1] != '/' && ++depth > PresetTextGuard::maxElementDepth)
            return false;

        c = tagEnd + 1;
    }

    return true;
}
} // namespace

namespace PresetTextGuard
{
bool isPlausiblePresetText (const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size == 0 || size > (size_t) maxPresetFileBytes)
        return false;

    if (std::memchr (text, 0, size) != nullptr)
        return false;

    if (! juce::CharPointer_UTF8::isValidString (text, (int) size))
        return false;

    return hasShallowMarkup (text, text + size);
}

std::optional<juce::String> readPresetText (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxPresetFileBytes)
        return std::nullopt;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || ! isPlausiblePresetText (bytes))
        return std::nullopt;

    // Skips a byte-order mark, as JUCE's own reading of XML files does.
    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}
} // namespace PresetTextGuard
