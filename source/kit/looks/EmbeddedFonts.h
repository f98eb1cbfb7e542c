#pragma once

#include <juce_graphics/juce_graphics.h>

// The four typefaces that travel inside the plug-in, built together on first use and held until
// JUCE shuts down (when the last plug-in instance goes). Every accessor returns a new reference to
// its singleton, or null when JUCE cannot read the embedded font data (no retry while JUCE runs).
namespace EmbeddedFonts
{
    const juce::String& montserratFamilyName();       // "Montserrat"
    const juce::String& montserratLightFamilyName();  // "Montserrat Light"
    const juce::String& jostFamilyName();             // "Jost"

    juce::Typeface::Ptr jostBlackTypeface();
    juce::Typeface::Ptr montserratBoldTypeface();
    juce::Typeface::Ptr montserratLightTypeface();
    juce::Typeface::Ptr montserratMediumTypeface();

    // Makes sure all four singletons exist (Medium, Light, Bold, then Jost Black).
    void loadEmbeddedTypefaces();

    // The embedded typeface for a font's name: "jost" maps to Jost Black; a Montserrat name maps to
    // Light when it says "light", else Bold when the font is bold, else Medium; any other name
    // (JUCE's placeholder names included) maps to Montserrat Medium.
    juce::Typeface::Ptr typefaceForFontName (const juce::Font& font);
}

// Font makers by height in pixels (JUCE limits heights to 0.1..10000). Each font carries its
// embedded typeface directly, so drawing it needs no look-and-feel lookup. Never restyle the
// result (withStyle, setBold, setTypefaceName): in JUCE 7 each of those drops the typeface.
juce::Font jostFont (float height);
juce::Font montserratBoldFont (float height);
juce::Font montserratMediumFont (float height);
juce::Font montserratLightFont (float height);

// JUCE 7 has no per-font fallback switch: these give the same fonts as the makers above, and
// JUCE substitutes missing glyphs as it always does.
juce::Font jostFontWithFallback (float height);
juce::Font montserratBoldFontWithFallback (float height);
juce::Font montserratMediumFontWithFallback (float height);
