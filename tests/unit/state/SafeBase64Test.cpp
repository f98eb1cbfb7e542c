#include "processor/state/SafeBase64.h"

#include <gtest/gtest.h>

TEST (SafeBase64, DecodesWhatJuceEncodes)
{
    for (size_t size : { 0u, 1u, 2u, 3u, 4u, 227u, 1000u })
    {
        juce::MemoryBlock original (size);
        juce::Random random ((juce::int64) size);

        for (size_t i = 0; i < size; ++i)
            original[i] = (char) random.nextInt (256);

        juce::MemoryBlock decoded;
        ASSERT_TRUE (SafeBase64::decode (original.toBase64Encoding(), decoded)) << size;
        ASSERT_EQ (decoded.getSize(), size);

        // JUCE's comparison hands memcmp a null pointer for empty blocks.
        if (size > 0)
        {
            EXPECT_EQ (decoded, original) << size;
        }
    }
}

TEST (SafeBase64, RefusesTextsTheEncoderNeverWrites)
{
    const juce::MemoryBlock sentinel ("keep", 4);
    const char* cases[] {
        "-1.AAAA",           // would throw std::bad_alloc from juce::MemoryBlock
        "2000000000.AAAA",   // would allocate 2 GB
        "99999999999999999999.AAAA",
        "4.AA",              // fewer characters than four bytes need
        "1.AAAA",            // more characters than one byte needs
        "+3.AAAA",
        " 3 .AAAA",
        " 3.AAAA",           // white space around the text
        "3.AAAA\n",
        "03.AAAA",           // a leading zero
        "1.AE",              // bits set beyond the one byte
        "2.AA+",
        "3.AA A",
        "3.AA*A",
        "AAAA",
        ".AAAA",
        "",
    };

    for (const auto* text : cases)
    {
        auto out = sentinel;
        EXPECT_FALSE (SafeBase64::decode (text, out)) << text;
        EXPECT_EQ (out, sentinel) << text;
    }
}
