/*
 * Checks the embedded-font helpers from the outside. The four typeface accessors must load from
 * built-in data and return distinct, stable pointers. The family-name strings are fixed.
 * typefaceForFontName maps a font's name and bold flag onto one of those typefaces. Each maker
 * returns a font carrying its typeface and the requested height. Every comparison is by pointer,
 * so each accessor must hand out one shared instance, across calls and across threads.
 */
#include "kit/looks/EmbeddedFonts.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace EmbeddedFontsTest
{
using namespace EmbeddedFonts;

TEST (EmbeddedFonts, AllFourTypefacesLoadFromTheEmbeddedData)
{
    // Loads first, so a null pointer from any accessor below means its data failed to load.
    loadEmbeddedTypefaces();
    EXPECT_NE (jostBlackTypeface(), nullptr);
    EXPECT_NE (montserratBoldTypeface(), nullptr);
    EXPECT_NE (montserratLightTypeface(), nullptr);
    EXPECT_NE (montserratMediumTypeface(), nullptr);

    // Four distinct faces, and each accessor hands out the same singleton every time.
    EXPECT_NE (montserratBoldTypeface(), montserratMediumTypeface());
    EXPECT_NE (montserratLightTypeface(), montserratMediumTypeface());
    EXPECT_EQ (jostBlackTypeface(), jostBlackTypeface());
}

TEST (EmbeddedFonts, FamilyNames)
{
    EXPECT_EQ (montserratFamilyName(), "Montserrat");
    EXPECT_EQ (montserratLightFamilyName(), "Montserrat Light");
    EXPECT_EQ (jostFamilyName(), "Jost");
}

TEST (EmbeddedFonts, FontNamesMapOntoTheEmbeddedTypefaces)
{
    struct Case
    {
        juce::String name;
        bool bold;
        // Holds the accessor itself, not its result, so each expectation is fetched at comparison
        // time from the same singleton the mapping returns.
        juce::Typeface::Ptr (*expected)();
    };

    // Traced from the rows: matching ignores case, and a Montserrat name with "Light" gives the
    // light face whatever the flag. Plain Montserrat picks bold or medium by the flag, and any
    // Jost name gives the black face. Every other name, JUCE's default placeholders included,
    // falls back to medium.
    const Case cases[] {
        { "Montserrat Light", false, montserratLightTypeface },
        { "Montserrat Light", true, montserratLightTypeface },
        { "MONTSERRAT", true, montserratBoldTypeface },
        { "Montserrat", false, montserratMediumTypeface },
        { "Jost Light", false, jostBlackTypeface },
        { "jost", true, jostBlackTypeface },
        // "light" matters only inside a Montserrat name; bold only for Montserrat names.
        { "Helvetica Light", true, montserratMediumTypeface },
        { juce::Font::getDefaultSansSerifFontName(), false, montserratMediumTypeface },
        { juce::Font::getDefaultSansSerifFontName(), true, montserratMediumTypeface },
        { juce::Font::getDefaultSerifFontName(), true, montserratMediumTypeface },
        { juce::Font::getDefaultMonospacedFontName(), false, montserratMediumTypeface },
    };

    for (const auto& c : cases)
    {
        // The height plays no part in the expected result; only the name and the bold style vary
        // between cases.
        const juce::Font font (c.name, 14.0f, c.bold ? juce::Font::bold : juce::Font::plain);
        EXPECT_EQ (typefaceForFontName (font), c.expected()) << c.name << (c.bold ? " bold" : "");
    }
}

TEST (EmbeddedFonts, MakersCarryTheirTypefaceAndHeight)
{
    struct Case
    {
        // A maker takes the height and returns a ready font, so every row can be driven with the
        // same arguments.
        juce::Font (*maker) (float);
        juce::Typeface::Ptr (*expected)();
    };

    const Case cases[] {
        { jostFont, jostBlackTypeface },
        { montserratBoldFont, montserratBoldTypeface },
        { montserratMediumFont, montserratMediumTypeface },
        { montserratLightFont, montserratLightTypeface },
        { jostFontWithFallback, jostBlackTypeface },
        { montserratBoldFontWithFallback, montserratBoldTypeface },
        { montserratMediumFontWithFallback, montserratMediumTypeface },
    };

    for (const auto& c : cases)
    {
        const auto font = c.maker (17.5f);
        EXPECT_EQ (font.getTypefacePtr(), c.expected());
        EXPECT_FLOAT_EQ (font.getHeight(), 17.5f);

        // JUCE's own height limits.
        EXPECT_FLOAT_EQ (c.maker (0.0f).getHeight(), 0.1f);
        EXPECT_FLOAT_EQ (c.maker (20000.0f).getHeight(), 10000.0f);
        // Clamping the height must not drop or swap the typeface.
        EXPECT_EQ (c.maker (0.0f).getTypefacePtr(), c.expected());
    }

    EXPECT_TRUE (montserratBoldFont (13.0f).isBold());
    // The bold maker and its fallback variant must compare equal under Font's operator== at the
    // same height.
    EXPECT_EQ (montserratBoldFont (13.0f), montserratBoldFontWithFallback (13.0f));
}

TEST (EmbeddedFonts, ConcurrentFirstRequestsGetTheSameTypeface)
{
    constexpr int numThreads = 4;
    // Holds every thread at the spin until all are started, so their accessor calls overlap as
    // closely as the scheduler allows.
    std::atomic<bool> go { false };
    // One row per thread, raw pointers in the call order below: light, black, bold, medium.
    std::array<std::array<juce::Typeface*, 4>, numThreads> seen {};
    std::vector<std::thread> threads;

    for (int i = 0; i < numThreads; ++i)
        threads.emplace_back ([&, i]
        {
            while (! go.load())
                std::this_thread::yield();

            seen[(size_t) i] = { montserratLightTypeface().get(), jostBlackTypeface().get(),
                                 montserratBoldTypeface().get(), montserratMediumTypeface().get() };
        });

    // Releases all waiting threads at once.
    go = true;

    // Joining before reading makes every thread's writes to seen visible here.
    for (auto& t : threads)
        t.join();

    for (const auto& s : seen)
    {
        // Compares whole rows element by element, so any thread that got a different instance of
        // any face fails.
        EXPECT_EQ (s, seen[0]);

        for (auto* face : s)
            EXPECT_NE (face, nullptr);
    }
}
} // namespace EmbeddedFontsTest
