/*
 * Blurs an image in place by stack blur. Each channel byte of every row, then of every column,
 * becomes a triangle-weighted average of its 2r + 1 neighbours. Running sums keep that average up
 * to date instead of recomputing it. The weights add up to (r + 1)^2, and the per-radius tables
 * turn that division into a multiply and a shift.
 */
#include "StackBlur.h"

#include <vector>

namespace StackBlur
{
namespace
{
    // The classic tables: shift = floor (log2 ((r + 1)^2)) + 9, multiplier = ceil (2^shift / (r + 1)^2).
    constexpr Tables makeTables() noexcept
    {
        Tables t;

        for (int r = 0; r <= maxRadius; ++r)
        {
            const std::uint32_t divisor = (std::uint32_t) ((r + 1) * (r + 1));
            int log2 = 0;

            while ((divisor >> (log2 + 1)) != 0)
                ++log2;

            const int shift = log2 + 9;
            t.shift[(size_t) r] = (std::uint8_t) shift;
            // Example: r = 2 gives divisor 9, shift 12 and multiplier ceil (4096 / 9) = 456; r =
            // 254 gives shift 24 and multiplier 259.
            t.multiplier[(size_t) r] = (std::uint16_t) (((1u << shift) + divisor - 1) / divisor);
        }

        return t;
    }

    constexpr Tables stackBlurTables = makeTables();

    // Blurs `count` bytes that lie `step` bytes apart. Writes trail the reads, so it works in place.
    void blurLine (std::uint8_t* data, int count, int step, int radius,
                   std::vector<std::uint32_t>& stack) noexcept
    {
        const int last = count - 1;
        const int stackSize = 2 * radius + 1;
        const std::uint32_t multiplier = stackBlurTables.multiplier[(size_t) radius];
        const std::uint32_t shift = stackBlurTables.shift[(size_t) radius];
        auto at = [data, step] (int i) -> std::uint32_t { return data[(size_t) i * (size_t) step]; };

        // sum is the weighted window total, sumOut holds the r + 1 values at and left of the
        // centre, and sumIn holds the r values right of it.
        std::uint32_t sum = 0, sumIn = 0, sumOut = 0;

        // Left of the line, the first byte is repeated with weights 1 to r + 1.
        for (int i = 0; i <= radius; ++i)
        {
            const auto pixel = at (0);
            stack[(size_t) i] = pixel;
            sum += pixel * (std::uint32_t) (i + 1);
            sumOut += pixel;
        }

        // The next r bytes take weights r down to 1, and indices past the end repeat the last
        // byte.
        for (int i = 1; i <= radius; ++i)
        {
            const auto pixel = at (juce::jmin (i, last));
            stack[(size_t) (i + radius)] = pixel;
            sum += pixel * (std::uint32_t) (radius + 1 - i);
            sumIn += pixel;
        }

        int stackPointer = radius;

        for (int x = 0; x < count; ++x)
        {
            // The product is taken in 64 bits; for a flat line of 100 at r = 2, 900 * 456 >> 12
            // gives back 100.
            data[(size_t) x * (size_t) step] = (std::uint8_t) (((std::uint64_t) sum * multiplier) >> shift);
            sum -= sumOut;

            // The slot leaving on the left is reused for the byte entering on the right, at x + r
            // + 1 clamped to the end.
            auto& leaving = stack[(size_t) ((stackPointer + stackSize - radius) % stackSize)];
            sumOut -= leaving;
            leaving = at (juce::jmin (x + radius + 1, last));
            sumIn += leaving;
            sum += sumIn;

            stackPointer = (stackPointer + 1) % stackSize;
            const auto middle = stack[(size_t) stackPointer];
            // The new centre moves from the rising half of the weights to the falling half.
            sumOut += middle;
            sumIn -= middle;
        }
    }

    void blurChannels (juce::Image& image, int radius, juce::Image::PixelFormat format)
    {
        if (! image.isValid() || image.getFormat() != format || radius < 1)
            return;

        radius = juce::jmin (radius, maxRadius);
        const int width = image.getWidth(), height = image.getHeight();
        juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
        // Every byte of a pixel is blurred as its own channel.
        const int channels = bitmap.pixelStride;
        // One stack buffer, sized for the clamped radius, serves every line.
        std::vector<std::uint32_t> stack ((size_t) (2 * radius + 1));

        for (int y = 0; y < height; ++y)
            for (int c = 0; c < channels; ++c)
                blurLine (bitmap.getLinePointer (y) + c, width, bitmap.pixelStride, radius, stack);

        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                blurLine (bitmap.getPixelPointer (x, 0) + c, height, bitmap.lineStride, radius, stack);
    }
}

const Tables& tables() noexcept
{
    return stackBlurTables;
}

void applySingleChannel (juce::Image& image, int radius)  { blurChannels (image, radius, juce::Image::SingleChannel); }
void applyRGB (juce::Image& image, int radius)            { blurChannels (image, radius, juce::Image::RGB); }
void applyARGB (juce::Image& image, int radius)           { blurChannels (image, radius, juce::Image::ARGB); }

void apply (juce::Image& image, int radius)
{
    // Images of any other format are left unchanged.
    switch (image.getFormat())
    {
        case juce::Image::SingleChannel: applySingleChannel (image, radius); break;
        case juce::Image::RGB:           applyRGB (image, radius); break;
        case juce::Image::ARGB:          applyARGB (image, radius); break;
        case juce::Image::UnknownFormat:
        default:                         break;
    }
}
} // namespace StackBlur
