#include "SafeBase64.h"

namespace SafeBase64
{
namespace
{
// The characters of JUCE's base-64 table.
bool isEncodingCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
}

// The count as the encoder writes it: decimal digits without sign, space or leading zero.
bool isPlainCount (const juce::String& count)
{
    return count.containsOnly ("0123456789") && (count.length() == 1 || count[0] != '0');
}
} // namespace

bool decode (const juce::String& text, juce::MemoryBlock& out)
{
    const auto dot = text.indexOfChar ('.');

    if (dot <= 0 || dot > 9)
        return false;

    const auto countText = text.substring (0, dot);

    if (! isPlainCount (countText))
        return false;

    const auto count = (size_t) countText.getLargeIntValue();
    const auto payload = text.substring (dot + 1);
    const auto characters = (size_t) payload.length();

    if (count > maxDecodedBytes || characters != (count * 8 + 5) / 6)
        return false;

    for (auto p = payload.getCharPointer(); ! p.isEmpty();)
        if (! isEncodingCharacter (p.getAndAdvance()))
            return false;

    juce::MemoryBlock decoded;

    // The encoder leaves the unused bits of the last character clear; a text that sets them
    // decodes to the same bytes but is not one the encoder wrote.
    if (! decoded.fromBase64Encoding (text) || decoded.toBase64Encoding() != text)
        return false;

    out = std::move (decoded);
    return true;
}
} // namespace SafeBase64
