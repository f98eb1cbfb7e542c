#include "StrictUtf8.h"

#include <cstdint>

namespace StrictUtf8
{
namespace
{
bool isContinuation (std::uint8_t byte) noexcept
{
    return (byte & 0xc0) == 0x80;
}

// The length of the sequence that starts with this byte, with the range its second byte must lie
// in (which excludes overlong forms, surrogates and code points above U+10FFFF); 0 for a byte that
// cannot start a sequence.
int sequenceLength (std::uint8_t lead, std::uint8_t& low, std::uint8_t& high) noexcept
{
    low = 0x80;
    high = 0xbf;

    if (lead < 0x80)                  return 1;
    if (lead < 0xc2)                  return 0;
    if (lead < 0xe0)                  return 2;
    if (lead == 0xe0)                 { low = 0xa0; return 3; }
    if (lead == 0xed)                 { high = 0x9f; return 3; }
    if (lead < 0xf0)                  return 3;
    if (lead == 0xf0)                 { low = 0x90; return 4; }
    if (lead < 0xf4)                  return 4;
    if (lead == 0xf4)                 { high = 0x8f; return 4; }
    return 0;
}
} // namespace

bool isValid (const char* bytes, size_t length) noexcept
{
    const auto* p = reinterpret_cast<const std::uint8_t*> (bytes);
    const auto* end = p + length;

    while (p < end)
    {
        std::uint8_t low = 0, high = 0;
        const auto count = sequenceLength (*p, low, high);

        if (count == 0 || end - p < count)
            return false;

        if (count > 1 && (p[1] < low || p[1] > high))
            return false;

        for (int i = 2; i < count; ++i)
            if (! isContinuation (p[i]))
                return false;

        p += count;
    }

    return true;
}
} // namespace StrictUtf8
