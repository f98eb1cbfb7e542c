// Host state restore: a refused state changes nothing; an accepted one leaves every value finite
// and in range, and saving, restoring and saving again gives the same bytes.
#include "FuzzSupport.h"

#include "processor/state/HostState.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& p = FuzzSupport::processor();

    if (size > (std::size_t) std::numeric_limits<int>::max())
        return 0;

    const auto before = FuzzSupport::observe (p);
    const auto accepted = HostState::read (data, (int) size, p.parameters, false).has_value();

    p.setStateInformation (data, (int) size);

    if (! accepted)
    {
        FUZZ_PROMISE (FuzzSupport::observe (p) == before, "a refused state changed the processor");
        return 0;
    }

    FuzzSupport::checkValuesInRange (p);
    FuzzSupport::checkSaveRestoreSaveIsStable (p);
    return 0;
}
