/*
 * Checks the processor as a host meets it: the eighteen parameters with their order, groups,
 * ranges, defaults and texts; the fixed host-facing answers and bus layouts; the meters and their
 * timestamps; the clamping of developer tuning values; and the change poller across a processor's
 * destruction. Most tests build a fresh KorvaAudioProcessor directly, while those that must run
 * audio go through ProcessorHarness, which sets parameters, prepares and processes blocks.
 * Parameter lookups by id share one helper that names the id in any failure.
 */
#include "dsp/ProcessorHarness.h"
#include "processor/KorvaAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// What a host should read for one parameter: its id and display name, its default as a real value
// (compared after convertFrom0to1), the text shown at that default, and its unit label, which is
// empty for switches and choices.
struct ParameterExpectation
{
    const char* id;
    const char* name;
    float defaultValue;    // real value
    const char* defaultText;
    const char* label;
};

// The host's view of every parameter, in the order a host sees them.
const ParameterExpectation expectedParameters[] {
    { "InGain", "Input", 0.0f, "0.00 dB", "dB" },
    { "OutGain", "Output", 0.0f, "0.00 dB", "dB" },
    { "Bypass", "Bypass", 0.0f, "Off", "" },
    { "Attack", "Attack", 5.0f, "5.00 ms", "ms" },
    { "Release", "Release", 10.0f, "10 ms", "ms" },
    { "RatioFloat", "Ratio", 4.0f, "4.00:1", "" },
    { "DualMono", "Channel Mode (ignored in mono)", 0.0f, "Stereo", "" },
    { "ReleaseShape", "DC Threshold", 0.5f, "50%", "%" },
    { "SafeLimiterMode", "Limiter Mode", 1.0f, "Safe", "" },
    { "Mix", "Global Mix", 1.0f, "100%", "%" },
    { "MOD", "Vintage Mode", 0.0f, "Off", "" },
    { "HPF_SC", "Sidechain HPF", 0.0f, "Off", "" },
    { "LPF_SC", "Sidechain LPF", 191.0f, "Off", "" },
    { "Depth", "Depth", 0.0f, "0.00 dB", "dB" },
    { "Detail", "Detail", 0.0f, "0%", "%" },
    { "Drive", "Drive", 0.0f, "0%", "%" },
    { "TRAFO1", "Input Transformer", 1.0f, "On", "" },
    { "TRAFO2", "Output Transformer", 1.0f, "On", "" },
};

// Looks the id up in the processor's value tree state and records a failure naming the id when
// none is found, so a misspelt id shows which one.
juce::RangedAudioParameter& parameter (KorvaAudioProcessor& processor, const char* id)
{
    auto* p = processor.parameters.getParameter (id);
    EXPECT_NE (p, nullptr) << id;
    return *p;
}
} // namespace

// Matches each parameter with the row at the same index of expectedParameters, so the table's
// order is the order the host sees; defaults are converted back from 0..1 and compared within
// 1e-4, and every parameter must carry version hint 0.
TEST (Parameters, HostSeesEighteenParametersInOrderWithDefaultsAndTexts)
{
    KorvaAudioProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 18);

    for (int i = 0; i < params.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), expected.id);
        EXPECT_EQ (p->getName (100), expected.name);
        EXPECT_EQ (p->getLabel(), expected.label) << expected.id;
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), expected.defaultValue, 1.0e-4f) << expected.id;
        EXPECT_EQ (p->getCurrentValueAsText(), expected.defaultText) << expected.id;
        EXPECT_EQ (p->getVersionHint(), 0);
    }
}

// Takes only the top-level subgroups (getSubgroups (false)) and expects exactly four, in this
// order, each with "/" as its separator and holding exactly its listed ids in that order.
TEST (Parameters, GroupsHoldTheirParametersInOrder)
{
    KorvaAudioProcessor processor;
    const auto& tree = processor.getParameterTree();
    const std::pair<const char*, std::vector<juce::String>> groups[] {
        { "general", { "InGain", "OutGain", "Bypass" } },
        { "compression", { "Attack", "Release", "RatioFloat" } },
        { "advanced", { "DualMono", "ReleaseShape", "SafeLimiterMode", "Mix", "MOD", "HPF_SC", "LPF_SC" } },
        { "character", { "Depth", "Detail", "Drive", "TRAFO1", "TRAFO2" } },
    };

    const auto subgroups = tree.getSubgroups (false);
    ASSERT_EQ (subgroups.size(), 4);

    for (int g = 0; g < 4; ++g)
    {
        EXPECT_EQ (subgroups[g]->getID(), groups[g].first);
        EXPECT_EQ (subgroups[g]->getSeparator(), "/");
        const auto groupParams = subgroups[g]->getParameters (false);
        ASSERT_EQ ((size_t) groupParams.size(), groups[g].second.size());

        for (int i = 0; i < groupParams.size(); ++i)
            EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (groupParams[i])->getParameterID(), groups[g].second[(size_t) i]);
    }
}

TEST (Parameters, RangesMapAsTheControlsPromise)
{
    KorvaAudioProcessor processor;
    auto& ratio = parameter (processor, "RatioFloat");
    auto& release = parameter (processor, "Release");
    auto& attack = parameter (processor, "Attack");

    EXPECT_NEAR (ratio.convertFrom0to1 (0.5f), 8.0f, 1.0e-4f);
    EXPECT_EQ (ratio.getText (ratio.convertTo0to1 (50.5f), 0), "ALL");
    EXPECT_FLOAT_EQ (ratio.convertFrom0to1 (ratio.getValueForText ("inf")), 51.0f);

    EXPECT_NEAR (release.convertFrom0to1 (0.25f), 55.0f, 1.0e-4f);
    EXPECT_NEAR (release.convertFrom0to1 (0.5f), 100.0f, 1.0e-4f);
    EXPECT_NEAR (release.convertFrom0to1 (0.75f), 137.5f, 1.0e-4f);
    EXPECT_FLOAT_EQ (release.convertTo0to1 (250.0f), 1.0f);

    EXPECT_NEAR (attack.convertFrom0to1 (attack.convertTo0to1 (1.234f)), 1.23f, 1.0e-5f);
    EXPECT_NEAR (attack.convertFrom0to1 (0.0f), 0.02f, 1.0e-6f);
}

// A decimal comma or no number at all still yields a value inside each range: 0 dB for both gains,
// the 0.02 ms minimum for Attack, 10 ms for Release and 3:1 for Ratio.
TEST (Parameters, UnreadableTextClampsIntoEachRange)
{
    KorvaAudioProcessor processor;
    const std::pair<const char*, float> cases[] { { "InGain", 0.0f }, { "Attack", 0.02f }, { "Release", 10.0f },
                                                  { "RatioFloat", 3.0f }, { "OutGain", 0.0f } };
    for (const auto& [id, expected] : cases)
    {
        auto& p = parameter (processor, id);
        for (const auto* text : { "12,5 dB", "abc" })
            EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (text)), expected, 1.0e-5f) << id << " " << text;
    }
}

// The fixed answers a host asks for: the name, no tail, no MIDI, an editor, one program whose
// index stays 0 whatever is set and whose name is empty for any index, no host bypass parameter,
// stereo buses named Input and Output, and scFilterVersion 1 in the state tree.
TEST (Processor, HostFacingBasics)
{
    KorvaAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "KORVA");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getProgramName (7), "");
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE ((bool) processor.parameters.state.getProperty ("scFilterVersion").equals (1));
}

// Indices 5 and -1 lie outside the two channels yet must still read the rest values, -100 dB peak
// and no gain reduction, and no meter update has been counted yet.
TEST (Processor, MetersReadChannelOneForAnyOtherIndexAndStartAtRest)
{
    KorvaAudioProcessor processor;
    for (const auto channel : { 0, 1, 5, -1 })
    {
        EXPECT_EQ (processor.getPeakLevelDb (channel), -100.0f);
        EXPECT_EQ (processor.getGainReductionDb (channel), 0.0f);
    }
    EXPECT_EQ (processor.getMeterUpdateCount(), 0);
}

// The stamp comes from juce::Time::getMillisecondCounter, so after one 256-sample block it must
// fall between the counter read before processing and the one read after.
TEST (Processor, MetersTellWhenTheLatestSubBlockCame)
{
    ProcessorHarness h;
    h.prepare (testSampleRate, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();

    const auto before = juce::Time::getMillisecondCounter();
    h.process (buffer, 256);
    const auto stamped = h.processor->getMeterUpdateTimeMs();
    EXPECT_GT (h.processor->getMeterUpdateCount(), 0);
    EXPECT_GE (stamped, before);
    EXPECT_LE (stamped, juce::Time::getMillisecondCounter());

    // An empty block brings no sub-block, so no new time either.
    juce::Thread::sleep (5);
    // The zero-sample block goes straight to processBlock rather than through the harness, and the
    // 5 ms sleep before it means any new stamp would differ from the old one.
    juce::AudioBuffer<float> empty (2, 0);
    juce::MidiBuffer midi;
    h.processor->processBlock (empty, midi);
    EXPECT_EQ (h.processor->getMeterUpdateTimeMs(), stamped);
}

TEST (Processor, BusLayoutsAreMonoOrStereoWithMatchingInput)
{
    KorvaAudioProcessor processor;
    using Set = juce::AudioChannelSet;
    const std::tuple<Set, Set, bool> cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
    };
    for (const auto& [in, out, supported] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (in);
        layout.outputBuses.add (out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), supported) << in.getDescription() << " -> " << out.getDescription();
    }
}

namespace
{
// Output of a processor whose program-dependent release uses the developer tuning (release shape
// below the centre), for a signal that keeps dropping into release.
juce::AudioBuffer<float> outputWithTuning (float speed, float tail, float dc)
{
    // Release shape 0.2 lies below the centre, so the tuning takes over the release; 150 ms of
    // release and 20 dB of input gain make the compressor work hard, and the tuning is set before
    // prepare.
    ProcessorHarness h;
    h.set ({ { ParameterIds::releaseShape, 0.2f }, { ParameterIds::release, 150.0f }, { ParameterIds::inGain, 20.0f } });
    h.processor->setDevTuning (speed, tail, dc);
    h.prepare (48000.0, 256);

    // Half a second at 48 kHz of a sine whose level alternates between 0.9 and 0.05 every 3000
    // samples, so the loud stretches fall to quiet four times and drop into release each time; the
    // buffer is processed in place in 256-sample blocks.
    auto buffer = Signals::make (2, 24000, [] (int, int i)
                                 { return ((i / 3000) % 2 == 0 ? 0.9f : 0.05f) * (float) std::sin (0.05 * i); });
    h.process (buffer, 256);
    return buffer;
}

// Compares channel by channel as raw bytes, so any difference in any sample counts; it takes the
// channel and sample counts from a alone.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
} // namespace

TEST (Processor, DevTuningValuesAreSanitisedBeforeTheyReachTheRelease)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // Each case holds a tuning with one bad value, the tuning it must behave as once stored, and a
    // different valid tuning: NaN speed becomes 50, a tail of -3 is clamped to 0, a DC of 250 is
    // clamped to 100 and a DC of minus infinity becomes 50.
    struct Case { std::array<float, 3> given, stored, other; };
    const Case cases[] {
        { { nan, 50, 50 }, { 50, 50, 50 }, { 20, 50, 50 } },
        { { 50, -3, 50 }, { 50, 0, 50 }, { 50, 20, 50 } },
        { { 50, 50, 250 }, { 50, 50, 100 }, { 50, 50, 20 } },
        { { 50, 50, -inf }, { 50, 50, 50 }, { 50, 50, 20 } },
    };

    for (const auto& c : cases)
    {
        const auto given = outputWithTuning (c.given[0], c.given[1], c.given[2]);
        EXPECT_TRUE (identical (given, outputWithTuning (c.stored[0], c.stored[1], c.stored[2])));
        // The tuning value must matter here, or the comparison above proves nothing.
        EXPECT_FALSE (identical (given, outputWithTuning (c.other[0], c.other[1], c.other[2])));
    }
}

namespace
{
// Counts the change broadcasts it receives; they arrive through the message loop that the test
// dispatches itself.
struct ChangeCounter final : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};
} // namespace

// The second harness is destroyed while its refresh is still pending, and its listener must never
// hear from it, while the live processor's refresh must arrive within roughly three seconds of
// dispatching.
TEST (Processor, PollerRefreshRunsOnTheMessageThreadButNeverAfterDestruction)
{
    ChangeCounter live, destroyed;

    ProcessorHarness kept;
    kept.processor->addChangeListener (&live);
    kept.set (ParameterIds::inGain, 6.0f);

    {
        ProcessorHarness gone;
        gone.processor->addChangeListener (&destroyed);
        gone.set (ParameterIds::inGain, 6.0f);
    }

    // The poller ticks every 16 ms; allow a loaded machine plenty of ticks.
    for (int waited = 0; live.count == 0 && waited < 3000; waited += 20)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    // Another 50 ms of dispatch gives any callback still queued for the destroyed processor the
    // chance to arrive before both counts are checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_GE (live.count, 1) << "the pending refresh of a live processor runs and reports";
    EXPECT_EQ (destroyed.count, 0);
    kept.processor->removeChangeListener (&live);
}
