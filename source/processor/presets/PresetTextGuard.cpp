/*
 * Reads a preset file with a 256 KiB cap and refuses it when it is empty, too large, holds a NUL
 * byte or is not strict UTF-8. Only then is it parsed, with an element nesting limit of eight.
 */
#include "PresetTextGuard.h"

#include "../OutsideXml.h"
#include "../StrictUtf8.h"

#include "files/RegularFileRead.h"

#include <cstring>

namespace PresetTextGuard
{
bool isPlausiblePresetText (const juce::MemoryBlock& bytes)
{
    const auto* text = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    if (size == 0 || size > (size_t) maxPresetFileBytes)
        return false;

    return std::memchr (text, 0, size) == nullptr && StrictUtf8::isValid (text, size);
}

std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! RegularFileRead::readFile (file, maxPresetFileBytes, bytes) || ! isPlausiblePresetText (bytes))
        return {};

    // expat skips a leading byte-order mark itself.
    return OutsideXml::parse (static_cast<const char*> (bytes.getData()), bytes.getSize(), maxElementDepth);
}
} // namespace PresetTextGuard
