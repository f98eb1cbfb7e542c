/*
 * Checks the baseline record, a little-endian binary list of tracked parameter names and
 * normalised float values. A record is written from parameters or from a plain value list. It is
 * read back by a strict parser or a lenient reader into a fixed array of TrackedParameters values.
 * RecordBuilder writes records without the code under test, so both exact layouts and damaged
 * inputs can be built by hand. TrackedParameters' precomputed name hashes and name-to-index lookup
 * are checked at the end.
 */
#include "processor/KorvaAudioProcessor.h"
#include "processor/slots/BaselineSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace BaselineSnapshotTest
{
using namespace BaselineSnapshot;
using TrackedParameters::Values;

namespace
{
// Builds a record byte by byte, independently of the writers.
struct RecordBuilder
{
    juce::MemoryBlock bytes;

    // Low byte first, matching the little-endian layout of the record.
    RecordBuilder& u16 (int v)       { const std::uint8_t b[] { (std::uint8_t) v, (std::uint8_t) (v >> 8) }; bytes.append (b, 2); return *this; }
    RecordBuilder& u32 (std::uint32_t v)
    {
        const std::uint8_t b[] { (std::uint8_t) v, (std::uint8_t) (v >> 8), (std::uint8_t) (v >> 16), (std::uint8_t) (v >> 24) };
        bytes.append (b, 4);
        return *this;
    }
    // The float's bits are copied unchanged, so NaN and infinity reach the reader as written.
    RecordBuilder& f32 (float v)     { std::uint32_t bits; std::memcpy (&bits, &v, 4); return u32 (bits); }
    // 8-byte header: the magic, then version and entry count as 16-bit fields.
    RecordBuilder& header (int count, int version = 1) { return u32 (StateFormat::baselineMagic).u16 (version).u16 (count); }
    // An entry is a 16-bit name length, the name bytes without a terminator, then the float value.
    RecordBuilder& entry (const char* name, float value)
    {
        u16 ((int) std::strlen (name));
        bytes.append (name, std::strlen (name));
        return f32 (value);
    }
};

Values filled (float v)
{
    Values values;
    values.fill (v);
    return values;
}

// Differs from 0, 1 and the values the tests write, so a slot the reader left untouched shows.
constexpr float sentinel = 0.375f;
} // namespace

TEST (BaselineSnapshot, DefaultsRecordHasTheExactLayout)
{
    KorvaAudioProcessor processor;
    RecordBuilder expected;
    // 17 entries, one for each tracked id in TrackedParameters order, each holding its default.
    expected.header (17);

    for (const auto* id : TrackedParameters::ids)
        expected.entry (id, processor.parameters.getParameter (id)->getDefaultValue());

    const auto record = writeBaselineFromParameters (processor.parameters);
    // 227 bytes = 8 header bytes + 17 entries × 6 bytes of length and value + 117 name bytes.
    ASSERT_EQ (record.getSize(), 227u);
    EXPECT_EQ (record, expected.bytes);

    const auto* bytes = static_cast<const char*> (record.getData());
    // After the 4 magic bytes come version 1 and count 17 (0x11) as little-endian 16-bit fields,
    // then the first entry's length 6 and the name InGain.
    EXPECT_EQ (std::memcmp (bytes, "1BVT\x01\x00\x11\x00\x06\x00InGain", 16), 0);
}

TEST (BaselineSnapshot, ValueWriterClampsAndPadsWithZero)
{
    // Values are clamped to 0..1 (1.5 to 1, -0.2 to 0), and the 14 missing tracked parameters are
    // written as 0, so the record always holds all 17.
    const auto record = writeBaselineFromValues ({ 1.5f, -0.2f, 0.25f });
    ASSERT_EQ (record.getSize(), 227u);

    Values values = filled (sentinel);
    ASSERT_TRUE (parseBaselineSnapshot (record, false, values));
    EXPECT_EQ (values[0], 1.0f);
    EXPECT_EQ (values[1], 0.0f);
    EXPECT_EQ (values[2], 0.25f);

    for (size_t i = 3; i < values.size(); ++i)
        EXPECT_EQ (values[i], 0.0f) << TrackedParameters::ids[i];
}

TEST (BaselineSnapshot, StrictReaderReturnsWrittenValuesUnchanged)
{
    std::vector<float> written;

    // The values i/17 + 0.001 are distinct and within range, so any reordering or clamping would
    // show.
    for (int i = 0; i < TrackedParameters::count; ++i)
        written.push_back ((float) i / 17.0f + 0.001f);

    Values values = filled (sentinel);
    ASSERT_TRUE (parseBaselineSnapshot (writeBaselineFromValues (written), false, values));

    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ (values[i], written[i]);

    Values lenient {};
    // Both readers must agree on an intact record.
    EXPECT_TRUE (readBaselineLeniently (writeBaselineFromValues (written), lenient));
    EXPECT_EQ (lenient, values);
}

TEST (BaselineSnapshot, StrictReaderRefusesDamagedRecords)
{
    const auto valid = writeBaselineFromValues ({ 0.5f });
    // Copies the valid 17-entry record and overwrites one byte; offset 6 is the low byte of the
    // count and offset 8 the first name length.
    auto withByte = [&] (size_t offset, std::uint8_t value) { auto r = valid; static_cast<std::uint8_t*> (r.getData())[offset] = value; return r; };
    auto truncated = [&] (size_t size) { return juce::MemoryBlock (valid.getData(), size); };
    auto appended = valid;
    appended.append ("x", 1);

    // Each of these makes the strict parse fail. A count of 33 asks for more entries than 227
    // bytes can hold, and a 64-byte name is too long.
    const std::pair<const char*, juce::MemoryBlock> cases[] {
        { "empty", {} },
        { "header only, 7 bytes", truncated (7) },
        { "wrong magic", withByte (0, 'X') },
        { "count 0", withByte (6, 0) },
        { "count beyond what the size can hold", withByte (6, 33) },
        { "truncated inside an entry", truncated (valid.getSize() - 1) },
        { "one trailing byte", appended },
        { "name length 0", withByte (8, 0) },
        { "name length 64", RecordBuilder().header (1).entry (juce::String::repeatedString ("a", 64).toRawUTF8(), 0.5f).bytes },
        { "all names unknown", RecordBuilder().header (2).entry ("Clipper", 0.5f).entry ("Bypass", 1.0f).bytes },
        { "NaN value", RecordBuilder().header (2).entry ("Mix", 0.5f).entry ("Drive", std::numeric_limits<float>::quiet_NaN()).bytes },
        { "infinite value", RecordBuilder().header (1).entry ("Mix", std::numeric_limits<float>::infinity()).bytes },
        { "repeated name with another value", RecordBuilder().header (2).entry ("Mix", 0.5f).entry ("Mix", 0.25f).bytes },
    };

    for (const auto& [name, record] : cases)
    {
        Values values = filled (sentinel);
        EXPECT_FALSE (parseBaselineSnapshot (record, false, values)) << name;
    }
}

TEST (BaselineSnapshot, StrictReaderAcceptsWhatTheFormatAllows)
{
    const auto mixIndex = (size_t) TrackedParameters::indexOf ("Mix");
    const auto driveIndex = (size_t) TrackedParameters::indexOf ("Drive");

    Values values = filled (sentinel);
    // Version 2 is read and an unknown name is skipped. Mix given 1.5 and then 1.0 counts as an
    // equal repeat, because 1.5 clamps to 1.0.
    ASSERT_TRUE (parseBaselineSnapshot (RecordBuilder().header (3, 2).entry ("Mix", 1.5f).entry ("Clipper", 1.0f)
                                                                       .entry ("Mix", 1.0f).bytes, false, values))
        << "version 2, an unknown name and an equal repeat (after clamping) are all read";
    EXPECT_EQ (values[mixIndex], 1.0f);
    EXPECT_EQ (values[driveIndex], sentinel) << "unnamed parameters keep the caller's values";

    // Reusing values shows that a record changes only the slots it names; -0.2 is clamped to 0.
    ASSERT_TRUE (parseBaselineSnapshot (RecordBuilder().header (1).entry ("Drive", -0.2f).bytes, false, values));
    EXPECT_EQ (values[driveIndex], 0.0f);
}

TEST (BaselineSnapshot, OldScaleReadsSidechainSwitchesAsIndices)
{
    struct Case { float hpf, lpf; bool oldScale; float expectedHpf, expectedLpf; };
    // With the old scale, a stored 1.0 becomes 61/241 for HPF_SC and 1/191 for LPF_SC, while 0.3
    // becomes 0 and 0.0 becomes 1. Without it, the values pass through unchanged.
    const Case cases[] {
        { 1.0f, 1.0f, true, 61.0f / 241.0f, 1.0f / 191.0f },
        { 0.3f, 0.0f, true, 0.0f, 1.0f },
        { 1.0f, 0.0f, false, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        Values values = filled (sentinel);
        const auto record = RecordBuilder().header (2).entry ("HPF_SC", c.hpf).entry ("LPF_SC", c.lpf).bytes;
        ASSERT_TRUE (parseBaselineSnapshot (record, c.oldScale, values));
        EXPECT_FLOAT_EQ (values[TrackedParameters::hpfSidechainIndex], c.expectedHpf);
        EXPECT_FLOAT_EQ (values[TrackedParameters::lpfSidechainIndex], c.expectedLpf);
    }
}

TEST (BaselineSnapshot, LenientReaderKeepsWhatItCouldRead)
{
    const auto mixIndex = (size_t) TrackedParameters::indexOf ("Mix");
    const auto driveIndex = (size_t) TrackedParameters::indexOf ("Drive");
    // 17 values of 0.5, followed by three stray bytes.
    auto appended = writeBaselineFromValues (std::vector<float> (17, 0.5f));
    appended.append ("xyz", 3);

    struct Case { const char* name; juce::MemoryBlock record; bool result; float mix, drive; };
    // Unlike the strict reader, the lenient one zeroes every slot first, as the 0 results for
    // unnamed slots show. It keeps the entries read before a bad one but returns false, and it
    // refuses a count of 0 or a record shorter than 12 bytes.
    const Case cases[] {
        { "trailing bytes are ignored", appended, true, 0.5f, 0.5f },
        { "unknown names leave zeros", RecordBuilder().header (1).entry ("Clipper", 0.7f).bytes, true, 0.0f, 0.0f },
        { "a repeat overwrites", RecordBuilder().header (2).entry ("Mix", 0.5f).entry ("Mix", 0.25f).bytes, true, 0.25f, 0.0f },
        { "NaN stops after the entries before it", RecordBuilder().header (3).entry ("Mix", 0.5f)
              .entry ("Detail", std::numeric_limits<float>::quiet_NaN()).entry ("Drive", 0.5f).bytes, false, 0.5f, 0.0f },
        { "a 64-byte name stops", RecordBuilder().header (2).entry ("Mix", 0.5f)
              .entry (juce::String::repeatedString ("a", 64).toRawUTF8(), 0.5f).bytes, false, 0.5f, 0.0f },
        { "count 0", RecordBuilder().header (0).u32 (0).bytes, false, 0.0f, 0.0f },
        { "shorter than 12 bytes", RecordBuilder().header (1).bytes, false, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        Values values = filled (sentinel);
        EXPECT_EQ (readBaselineLeniently (c.record, values), c.result) << c.name;
        EXPECT_EQ (values[mixIndex], c.mix) << c.name;
        EXPECT_EQ (values[driveIndex], c.drive) << c.name;
    }
}

TEST (TrackedParameters, PrecomputedHashesMatchJuceStringHashes)
{
    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
    {
        // Each precomputed hash must equal juce::String::hashCode of its id, and indexOf must find
        // each id at its own position.
        EXPECT_EQ (TrackedParameters::hashes[i], juce::String (TrackedParameters::ids[i]).hashCode());
        EXPECT_EQ (TrackedParameters::indexOf (TrackedParameters::ids[i]), (int) i);
    }

    // An untracked id and a wrong letter case both give -1, so the lookup is case-sensitive.
    EXPECT_EQ (TrackedParameters::indexOf ("Bypass"), -1);
    EXPECT_EQ (TrackedParameters::indexOf ("mix"), -1);
}
} // namespace BaselineSnapshotTest
