/*
 * Reads four typefaces from the binary resources into one lazily built singleton and makes fonts
 * of a given height from them. Each font maker first makes sure the singleton exists. When a
 * typeface could not be read, it falls back to a font by family name and style.
 * typefaceForFontName maps any font onto one of the embedded typefaces by matching substrings of
 * its lower-cased name.
 */
#include "EmbeddedFonts.h"

#include <BinaryData.h>

namespace EmbeddedFonts
{
namespace
{
    juce::Typeface::Ptr typefaceFromData (const char* data, int size)
    {
        // The BinaryData sizes are int; JUCE takes the size as size_t.
        return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
    }

    // Either the embedded typeface at the given height, or, when the typeface could not be read,
    // the font by family name and style alone.
    juce::Font makeFont (const juce::Typeface::Ptr& typeface, const juce::String& familyName,
                         int styleFlags, float height)
    {
        if (typeface != nullptr)
            return juce::Font (typeface).withHeight (height);

        // Reached only when the typeface is null. Here the style flags alone carry Bold's weight,
        // since Bold and Medium share the family name "Montserrat".
        return juce::Font (familyName, height, styleFlags);
    }
}

const juce::String& montserratFamilyName()
{
    // A function-local static is built on first call, so the name is ready even when it is first
    // needed during another static's construction.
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

// The four typefaces, built together on first use (the creation is locked, so concurrent first
// calls get the same objects). JUCE deletes the holder when it shuts down, before the leak checks
// at process exit see the glyphs the typefaces cache; fonts still in use keep their typeface.
class EmbeddedTypefaces : private juce::DeletedAtShutdown
{
public:
    EmbeddedTypefaces()
        : montserratMedium (typefaceFromData (BinaryData::MontserratMedium_ttf, BinaryData::MontserratMedium_ttfSize)),
          montserratLight (typefaceFromData (BinaryData::MontserratLight_ttf, BinaryData::MontserratLight_ttfSize)),
          montserratBold (typefaceFromData (BinaryData::MontserratBold_ttf, BinaryData::MontserratBold_ttfSize)),
          jostBlack (typefaceFromData (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize))
    {
    }

    ~EmbeddedTypefaces() override
    {
        // Resets JUCE's singleton pointer, so a getInstance after shutdown builds a new holder
        // instead of returning a deleted one.
        clearSingletonInstance();
    }

    const juce::Typeface::Ptr montserratMedium, montserratLight, montserratBold, jostBlack;

    // false lets getInstance build the holder again after it has been deleted.
    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)
};

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

juce::Typeface::Ptr jostBlackTypeface()         { return EmbeddedTypefaces::getInstance()->jostBlack; }
juce::Typeface::Ptr montserratBoldTypeface()    { return EmbeddedTypefaces::getInstance()->montserratBold; }
juce::Typeface::Ptr montserratLightTypeface()   { return EmbeddedTypefaces::getInstance()->montserratLight; }
juce::Typeface::Ptr montserratMediumTypeface()  { return EmbeddedTypefaces::getInstance()->montserratMedium; }

void loadEmbeddedTypefaces()
{
    // The first call builds the holder and reads all four typefaces; later calls only return it.
    EmbeddedTypefaces::getInstance();
}

juce::Typeface::Ptr typefaceForFontName (const juce::Font& font)
{
    loadEmbeddedTypefaces();

    // Lower-cased so matching ignores case: "Montserrat Light" gives the light typeface, and
    // "JOST" gives Jost Black.
    const auto name = font.getTypefaceName().toLowerCase();

    // A name without "montserrat" maps to Jost Black if it says "jost", otherwise to Medium.
    if (! name.contains ("montserrat"))
        return name.contains ("jost") ? jostBlackTypeface() : montserratMediumTypeface();

    if (name.contains ("light"))
        return montserratLightTypeface();

    // A Montserrat name without "light" chooses by the font's bold flag alone, so a name saying
    // "Bold" on a font not flagged bold still gives Medium.
    return font.isBold() ? montserratBoldTypeface() : montserratMediumTypeface();
}
} // namespace EmbeddedFonts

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

// Plain aliases: each returns exactly what its maker above returns.
juce::Font jostFontWithFallback (float height)                { return jostFont (height); }
juce::Font montserratBoldFontWithFallback (float height)      { return montserratBoldFont (height); }
juce::Font montserratMediumFontWithFallback (float height)    { return montserratMediumFont (height); }
