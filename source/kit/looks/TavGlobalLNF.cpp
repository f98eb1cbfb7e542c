#include "TavGlobalLNF.h"

#include "EmbeddedFonts.h"

juce::Typeface::Ptr TavGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    if (auto typeface = EmbeddedFonts::typefaceForFontName (font))
        return typeface;

    // Null only when Montserrat Medium itself could not be read; JUCE then resolves the font itself.
    return EmbeddedFonts::montserratMediumTypeface();
}
