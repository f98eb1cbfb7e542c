/*
 * Writes and reads the baseline record: a little-endian header of magic, version and entry count,
 * then one entry per tracked parameter. Each entry holds a 16-bit name length, the name bytes and
 * a float value. Both writers share writeRecord. parseBaselineSnapshot is the strict reader: it
 * refuses conflicting repeats, trailing bytes and records that name no tracked parameter.
 * readBaselineLeniently fills in whatever known names it finds. Both readers skip unknown names.
 */
#include "BaselineSnapshot.h"

#include "../SidechainScaleMigration.h"
#include "../StrictUtf8.h"

#include <cmath>
#include <cstring>

namespace BaselineSnapshot
{
namespace
{
using StateFormat::baselineMagic;
using StateFormat::baselineMaxNameLength;

constexpr size_t headerSize = 8;
constexpr size_t smallestEntrySize = 7;   // length, one name byte, value

// valueAt supplies the float for each tracked index. Names are written without a terminator, with
// their byte count in the short before them.
template <typename ValueAt>
juce::MemoryBlock writeRecord (ValueAt valueAt)
{
    juce::MemoryBlock record;
    juce::MemoryOutputStream out (record, false);

    out.writeInt ((int) baselineMagic);
    out.writeShort ((short) StateFormat::baselineVersion);
    out.writeShort ((short) TrackedParameters::count);

    for (size_t i = 0; i < TrackedParameters::ids.size(); ++i)
    {
        const auto* name = TrackedParameters::ids[i];
        const auto length = std::strlen (name);
        out.writeShort ((short) length);
        out.write (name, length);
        out.writeFloat (valueAt (i));
    }

    // Trims the block to the bytes written before it is returned.
    out.flush();
    return record;
}

// Reads little-endian fields from a byte block, refusing to read past its end.
class RecordReader
{
public:
    // Reads are unchecked: every caller tests the record size or remaining() first, as the header
    // checks and readEntry do.
    explicit RecordReader (const juce::MemoryBlock& recordToRead) noexcept
        : data (static_cast<const std::uint8_t*> (recordToRead.getData())), size (recordToRead.getSize()) {}

    size_t remaining() const noexcept      { return size - position; }
    bool atEnd() const noexcept            { return position == size; }

    std::uint16_t readUint16() noexcept
    {
        // Low byte first: the bytes 0x34 0x12 give 0x1234.
        const auto value = (std::uint16_t) (data[position] | (data[position + 1] << 8));
        position += 2;
        return value;
    }

    std::uint32_t readUint32() noexcept
    {
        const auto value = (std::uint32_t) data[position] | ((std::uint32_t) data[position + 1] << 8)
                         | ((std::uint32_t) data[position + 2] << 16) | ((std::uint32_t) data[position + 3] << 24);
        position += 4;
        return value;
    }

    // The four bytes are reinterpreted as a float, so NaN and infinity can come out; both readers
    // refuse them.
    float readFloat() noexcept
    {
        const auto bits = readUint32();
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    // Bytes that are not strict UTF-8, or hold a NUL, cannot name a parameter; they read as an
    // unknown (empty) name.
    juce::String readName (size_t length)
    {
        const auto* text = reinterpret_cast<const char*> (data + position);
        // The position advances even when the bytes are refused, so the reader stays aligned on
        // the entry's value.
        position += length;

        if (std::memchr (text, 0, length) != nullptr || ! StrictUtf8::isValid (text, length))
            return {};

        return juce::String::fromUTF8 (text, (int) length);
    }

private:
    const std::uint8_t* data;
    size_t size;
    size_t position = 0;
};

struct Entry
{
    juce::String name;
    float value = 0.0f;
};

// One entry, or false when its length is out of bounds or the record ends inside it.
bool readEntry (RecordReader& reader, Entry& entry)
{
    if (reader.remaining() < 2)
        return false;

    const auto length = (size_t) reader.readUint16();

    // A length of zero, or one above baselineMaxNameLength, fails. So does a name that, together
    // with its 4-byte value, would run past the end.
    if (length < 1 || length > (size_t) baselineMaxNameLength || reader.remaining() < length + 4)
        return false;

    entry.name = reader.readName (length);
    entry.value = reader.readFloat();
    return true;
}

// With oldScale the value is read as a switch. Above 0.5 it becomes the switched-on index over the
// range's last index; otherwise the high-pass goes to 0 and the low-pass to 1, its off index.
float migratedSidechainValue (int index, float value) noexcept
{
    using namespace SidechainScaleMigration;

    // Normalised: an index over the last index of its range.
    if (index == TrackedParameters::hpfSidechainIndex)
        return value > 0.5f ? (float) switchedOnHpfIndex / (float) SidechainScale::hpfMaxIndex : 0.0f;

    if (index == TrackedParameters::lpfSidechainIndex)
        return value > 0.5f ? (float) switchedOnLpfIndex / (float) SidechainScale::lpfOffIndex : 1.0f;

    return value;
}
} // namespace

juce::MemoryBlock writeBaselineFromParameters (juce::AudioProcessorValueTreeState& state)
{
    const auto values = TrackedParameters::currentValues (state);
    return writeRecord ([&] (size_t i) { return values[i]; });
}

juce::MemoryBlock writeBaselineFromValues (const std::vector<float>& values)
{
    // Missing values are written as 0 and the others are clamped to 0..1, so a short or
    // out-of-range vector still gives a full record.
    return writeRecord ([&] (size_t i) { return i < values.size() ? juce::jlimit (0.0f, 1.0f, values[i]) : 0.0f; });
}

// values is only partly overwritten: entries the record does not name keep whatever the caller put
// there.
bool parseBaselineSnapshot (const juce::MemoryBlock& record, bool oldScale, TrackedParameters::Values& values)
{
    if (record.getSize() < headerSize)
        return false;

    RecordReader reader (record);
    const auto recordMagic = reader.readUint32();
    reader.readUint16();   // any version is read as version 1
    const auto count = (size_t) reader.readUint16();

    // The count is bounded by the space left. A 36-byte record has 28 bytes after the header, room
    // for at most 4 entries of 7 bytes, so a count of 5 is refused before any entry is read.
    if (recordMagic != baselineMagic || count < 1 || count > (record.getSize() - headerSize) / smallestEntrySize)
        return false;

    std::array<bool, TrackedParameters::count> seen {};
    bool anyTracked = false;

    for (size_t entryIndex = 0; entryIndex < count; ++entryIndex)
    {
        Entry entry;

        if (! readEntry (reader, entry) || ! std::isfinite (entry.value))
            return false;

        const auto index = TrackedParameters::indexOf (entry.name);

        if (index < 0)
            continue;

        auto value = juce::jlimit (0.0f, 1.0f, entry.value);

        if (oldScale)
            value = migratedSidechainValue (index, value);

        // A repeated name must give the same value after clamping and migration, or the record is
        // refused.
        if (seen[(size_t) index] && values[(size_t) index] != value)
            return false;

        values[(size_t) index] = value;
        seen[(size_t) index] = true;
        anyTracked = true;
    }

    // Trailing bytes after the last entry fail, and so does a record of only unknown names.
    return anyTracked && reader.atEnd();
}

// Starts from all zeros, so missing or unknown entries read as 0. Repeats take the last value, and
// trailing bytes are allowed. A truncated entry or a non-finite value still fails, after values
// may already hold some of the entries.
bool readBaselineLeniently (const juce::MemoryBlock& record, TrackedParameters::Values& values)
{
    values.fill (0.0f);

    if (record.getSize() < 12)
        return false;

    RecordReader reader (record);
    const auto recordMagic = reader.readUint32();
    reader.readUint16();
    const auto count = (size_t) reader.readUint16();

    if (recordMagic != baselineMagic || count == 0)
        return false;

    for (size_t entryIndex = 0; entryIndex < count; ++entryIndex)
    {
        Entry entry;

        if (! readEntry (reader, entry) || ! std::isfinite (entry.value))
            return false;

        const auto index = TrackedParameters::indexOf (entry.name);

        if (index >= 0)
            values[(size_t) index] = juce::jlimit (0.0f, 1.0f, entry.value);
    }

    return true;
}
} // namespace BaselineSnapshot
