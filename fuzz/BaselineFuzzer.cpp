// Baseline records: whatever the bytes, both readers give finite values within 0..1, and an
// accepted record written back reads as the same values.
#include "processor/slots/BaselineSnapshot.h"

#include "FuzzPromise.h"

#include <cmath>

namespace
{
// Aborts on the first value that is not finite or lies outside 0..1; used for both the strict and
// the lenient reader's output.
void checkInRange (const TrackedParameters::Values& values)
{
    for (auto value : values)
        FUZZ_PROMISE (std::isfinite (value) && value >= 0.0f && value <= 1.0f, "a baseline value out of range");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const juce::MemoryBlock record (data, size);
    // The last byte's lowest bit picks the old-scale flag, so the fuzzer reaches both readings.
    // For example, a last byte of 0x03 reads with the old scale. An empty input always reads with
    // the new one.
    const auto oldScale = size > 0 && (data[size - 1] & 1) != 0;

    // Filled with 0.25 before parsing, so any slot the parser does not write still holds a known
    // value when the range check runs.
    TrackedParameters::Values values {};
    values.fill (0.25f);

    if (BaselineSnapshot::parseBaselineSnapshot (record, oldScale, values))
    {
        checkInRange (values);

        TrackedParameters::Values again {};
        // The rewrite is read back with the old-scale flag off, so it must hold exactly the values
        // that were parsed.
        const auto rewritten = BaselineSnapshot::writeBaselineFromValues ({ values.begin(), values.end() });
        FUZZ_PROMISE (BaselineSnapshot::parseBaselineSnapshot (rewritten, false, again), "a rewritten baseline is refused");
        FUZZ_PROMISE (again == values, "a rewritten baseline reads other values");
    }

    TrackedParameters::Values lenient {};
    // Its result is ignored: even for a record the strict parser refused, whatever the lenient
    // reader leaves must be in range.
    BaselineSnapshot::readBaselineLeniently (record, lenient);
    checkInRange (lenient);
    return 0;
}
