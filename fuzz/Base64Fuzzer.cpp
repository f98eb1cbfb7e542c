// The base-64 reader: it accepts exactly the texts JUCE's encoder writes, and a refusal leaves
// the output block untouched.
#include "processor/StrictUtf8.h"
#include "processor/state/SafeBase64.h"

#include "FuzzPromise.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    const juce::MemoryBlock raw (data, size);

    // Any bytes encode and decode back to themselves. (JUCE's own comparison hands memcmp a null
    // pointer for an empty block, hence the size check first.)
    juce::MemoryBlock decoded;
    FUZZ_PROMISE (SafeBase64::decode (raw.toBase64Encoding(), decoded), "an encoded block does not decode");
    FUZZ_PROMISE (decoded.getSize() == size && (size == 0 || decoded == raw), "an encoded block decodes to other bytes");

    // Text in a state is UTF-8 by the time it reaches the reader.
    if (! StrictUtf8::isValid (bytes, size))
        return 0;

    const auto text = juce::String::fromUTF8 (bytes, (int) size);
    const juce::MemoryBlock sentinel ("untouched", 9);
    auto out = sentinel;

    if (SafeBase64::decode (text, out))
        FUZZ_PROMISE (out.toBase64Encoding() == text, "a text the encoder never writes was accepted");
    else
        FUZZ_PROMISE (out == sentinel, "a refused text changed the output");

    return 0;
}
