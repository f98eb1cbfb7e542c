#include "PresetTextGuard.h"

#include "../XmlNesting.h"

#include <cstring>
#include <string_view>

namespace
{
// Markup is ASCII, and no byte of a UTF-8 sequence is, so the bytes can be scanned directly. Only a
// document type declaration can declare entities for the parser to expand.
bool hasShallowMarkup (const char* text, size_t size) noexcept
{
    constexpr std::string_view doctype = "<!DOCTYPE";
    const std::string_view view (text, size);

    return view.find (doctype) == std::string_view::npos
        && XmlNesting::isWithinDepth (text, size, PresetTextGuard::maxElementDepth);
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

    return hasShallowMarkup (text, size);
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
