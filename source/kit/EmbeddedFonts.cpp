/*
 * Turns embedded font data into typefaces, loading each one once and caching it in a
 * function-local static, and hands them out either as typefaces or as juce::Font objects at a
 * given height. Each font function first makes all four typefaces load. It then builds its font
 * from the embedded typeface, or from the family name and style alone when that typeface came back
 * null. typefaceForFontName maps a requested font's name onto one of the four embedded typefaces
 * and uses Montserrat Medium for any name it does not recognise.
 */
#include "EmbeddedFonts.h"

#include <BinaryData.h>

namespace EmbeddedFonts
{
namespace
{
    // The embedded size arrives as an int and is widened to the size_t JUCE expects; a null result
    // is what makeFont treats as unreadable.
    juce::Typeface::Ptr typefaceFromData (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }

    // Either the embedded typeface at the given height, or, when the typeface could not be read,
    // the font by family name and style alone.
    juce::Font makeFont (const juce::Typeface::Ptr& typeface, const juce::String& familyName,
                         int styleFlags, float height)
    {
        // The embedded typeface already carries its family and weight, so styleFlags only matters
        // in the fallback below.
        if (typeface != nullptr)
            return juce::Font (typeface).withHeight (height);

        return juce::Font (familyName, height, styleFlags);
    }
}

// A reference to a static is returned, so it stays valid for the rest of the program and no string
// is built per call.
const juce::String& montserratFamilyName()
{
    static const juce::String name ("Montserrat");
    return name;
}

const juce::String& montserratLightFamilyName()
{
    static const juce::String name ("Montserrat Light");
    return name;
}

const juce::String& jostFamilyName()
{
    static const juce::String name ("Jost");
    return name;
}

// Function-local statics: created exactly once even when several threads ask at the same time.
juce::Typeface::Ptr jostBlackTypeface()
{
    static const juce::Typeface::Ptr typeface = typefaceFromData (BinaryData::JostBlack_ttf,
                                                                  BinaryData::JostBlack_ttfSize);
    return typeface;
}

juce::Typeface::Ptr montserratBoldTypeface()
{
    static const juce::Typeface::Ptr typeface = typefaceFromData (BinaryData::MontserratBold_ttf,
                                                                  BinaryData::MontserratBold_ttfSize);
    return typeface;
}

juce::Typeface::Ptr montserratLightTypeface()
{
    static const juce::Typeface::Ptr typeface = typefaceFromData (BinaryData::MontserratLight_ttf,
                                                                  BinaryData::MontserratLight_ttfSize);
    return typeface;
}

juce::Typeface::Ptr montserratMediumTypeface()
{
    static const juce::Typeface::Ptr typeface = typefaceFromData (BinaryData::MontserratMedium_ttf,
                                                                  BinaryData::MontserratMedium_ttfSize);
    return typeface;
}

// Each getter runs its static initialiser on the first call only; later calls just return the
// cached pointer, so calling this often costs little.
void loadEmbeddedTypefaces()
{
    montserratMediumTypeface();
    montserratLightTypeface();
    montserratBoldTypeface();
    jostBlackTypeface();
}

// Example: "Montserrat Light" lower-cases to contain both "montserrat" and "light" and gets the
// light typeface; "Jost" gets Jost Black; any other name, an empty one included, gets Montserrat
// Medium. For a Montserrat name without "light", the font's bold flag chooses Bold over Medium.
juce::Typeface::Ptr typefaceForFontName (const juce::Font& font)
{
    // All four typefaces are created before any is picked, so the first lookup carries the whole
    // loading cost.
    loadEmbeddedTypefaces();

    const auto name = font.getTypefaceName().toLowerCase();

    if (! name.contains ("montserrat"))
        return name.contains ("jost") ? jostBlackTypeface() : montserratMediumTypeface();

    if (name.contains ("light"))
        return montserratLightTypeface();

    return font.isBold() ? montserratBoldTypeface() : montserratMediumTypeface();
}
} // namespace EmbeddedFonts

// Jost always comes from the Black typeface; in the fallback it is asked for by family name with a
// plain style.
juce::Font jostFont (float height)
{
    EmbeddedFonts::loadEmbeddedTypefaces();
    return EmbeddedFonts::makeFont (EmbeddedFonts::jostBlackTypeface(), EmbeddedFonts::jostFamilyName(),
                                    juce::Font::plain, height);
}

juce::Font montserratBoldFont (float height)
{
    EmbeddedFonts::loadEmbeddedTypefaces();
    return EmbeddedFonts::makeFont (EmbeddedFonts::montserratBoldTypeface(),
                                    EmbeddedFonts::montserratFamilyName(), juce::Font::bold, height);
}

juce::Font montserratMediumFont (float height)
{
    EmbeddedFonts::loadEmbeddedTypefaces();
    return EmbeddedFonts::makeFont (EmbeddedFonts::montserratMediumTypeface(),
                                    EmbeddedFonts::montserratFamilyName(), juce::Font::plain, height);
}

juce::Font montserratLightFont (float height)
{
    EmbeddedFonts::loadEmbeddedTypefaces();
    return EmbeddedFonts::makeFont (EmbeddedFonts::montserratLightTypeface(),
                                    EmbeddedFonts::montserratLightFamilyName(), juce::Font::plain, height);
}

// These forward unchanged, since the choice between embedded typeface and family name already
// happens in makeFont.
juce::Font jostFontWithFallback (float height)                { return jostFont (height); }
juce::Font montserratBoldFontWithFallback (float height)      { return montserratBoldFont (height); }
juce::Font montserratMediumFontWithFallback (float height)    { return montserratMediumFont (height); }
