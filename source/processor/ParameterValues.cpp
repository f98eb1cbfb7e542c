/*
 * Fills a ParameterValues with the atomics that the state holds for each parameter identifier,
 * looking each one up once during construction. The state must already have been built from the
 * layout, and the struct owns none of the atomics.
 */
#include "ParameterValues.h"

#include "ParameterIds.h"

namespace
{
// getRawParameterValue gives null for an identifier the state lacks; the assertion checks this
// only in debug builds.
std::atomic<float>* valueOf (juce::AudioProcessorValueTreeState& state, const char* id)
{
    auto* value = state.getRawParameterValue (id);
    jassert (value != nullptr);   // every identifier names a parameter of the layout
    return value;
}
} // namespace

ParameterValues::ParameterValues (juce::AudioProcessorValueTreeState& state)
    : inGain (valueOf (state, ParameterIds::inGain)),
      outGain (valueOf (state, ParameterIds::outGain)),
      bypass (valueOf (state, ParameterIds::bypass)),
      attack (valueOf (state, ParameterIds::attack)),
      release (valueOf (state, ParameterIds::release)),
      ratio (valueOf (state, ParameterIds::ratio)),
      dualMono (valueOf (state, ParameterIds::dualMono)),
      releaseShape (valueOf (state, ParameterIds::releaseShape)),
      safeLimiterMode (valueOf (state, ParameterIds::safeLimiterMode)),
      mix (valueOf (state, ParameterIds::mix)),
      vintageMode (valueOf (state, ParameterIds::vintageMode)),
      hpfSidechain (valueOf (state, ParameterIds::hpfSidechain)),
      lpfSidechain (valueOf (state, ParameterIds::lpfSidechain)),
      depth (valueOf (state, ParameterIds::depth)),
      detail (valueOf (state, ParameterIds::detail)),
      drive (valueOf (state, ParameterIds::drive)),
      inputTrafo (valueOf (state, ParameterIds::inputTrafo)),
      outputTrafo (valueOf (state, ParameterIds::outputTrafo))
{
}
