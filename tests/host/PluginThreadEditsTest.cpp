/*
 * Plays a raw instance through process() with no editor, and checks that a value the plug-in
 * changes on its own message thread reaches the host only as an output parameter change of
 * process(), never through the component handler. OutputParameterChanges keeps the points that
 * process() adds for each parameter. PlayingHost builds each stereo block of silence with a
 * playing transport and hands it those changes. The test sets up processing, plays blocks until
 * Drive shows up in the output or 500 blocks have passed, then checks that value and that the
 * handler was never called.
 */
#include "ComponentHandlerStandIn.h"
#include "RawKorvaModule.h"

#include <gtest/gtest.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <array>
#include <deque>
#include <optional>

// Without an editor, the plug-in's JUCE message loop runs on a thread of its own, which must never
// call the host: a parameter it changes there reaches the host as the processor's output.
namespace
{
// The host's side of process()'s output parameter changes: the last value of each parameter.
class OutputParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
    // addParameterData keeps at most one queue per id, so the first match is the only one; an
    // unknown id or a queue with no points gives nullopt.
    std::optional<double> lastValueOf (Steinberg::Vst::ParamID id) const
    {
        for (const auto& queue : queues)
            if (queue.id == id && ! queue.values.empty())
                return queue.values.back();

        return std::nullopt;
    }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) queues.size(); }

    // An index outside 0 … count − 1 gives null rather than reading past the deque.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override
    {
        return juce::isPositiveAndBelow (index, (Steinberg::int32) queues.size()) ? &queues[(size_t) index] : nullptr;
    }

    // When no queue has the id, the loop leaves index at queues.size(), which is the index of the
    // queue appended next: with two queues, a new id gets index 2.
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id, Steinberg::int32& index) override
    {
        for (index = 0; index < (Steinberg::int32) queues.size(); ++index)
            if (queues[(size_t) index].id == id)
                return &queues[(size_t) index];

        queues.emplace_back().id = id;
        return &queues.back();
    }

    // Reference counts are not kept, and release never deletes: the test owns these objects on its
    // stack. No other interface is offered.
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override { *obj = nullptr; return Steinberg::kNoInterface; }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    struct Queue final : public Steinberg::Vst::IParamValueQueue
    {
        Steinberg::Vst::ParamID id = Steinberg::Vst::kNoParamId;
        std::vector<double> values;

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override { return (Steinberg::int32) values.size(); }

        // Every point reports offset 0, because addPoint drops the sample offset; only the order
        // of the values is kept.
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& offset, Steinberg::Vst::ParamValue& value) override
        {
            if (! juce::isPositiveAndBelow (index, (Steinberg::int32) values.size()))
                return Steinberg::kResultFalse;

            offset = 0;
            value = values[(size_t) index];
            return Steinberg::kResultOk;
        }

        // Points are appended in arrival order, so the last one added is the value that
        // lastValueOf reports.
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue value, Steinberg::int32& index) override
        {
            index = (Steinberg::int32) values.size();
            values.push_back (value);
            return Steinberg::kResultOk;
        }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override { *obj = nullptr; return Steinberg::kNoInterface; }
        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }
    };

    std::deque<Queue> queues; // a deque, so that the queues handed out stay where they are
};

// Stereo blocks of silence, played, with the output parameter changes handed to the host.
class PlayingHost
{
public:
    // The input bus gets buffers 0 and 1 and the output bus gets 2 and 3, so the plug-in's output
    // never overwrites its input.
    explicit PlayingHost (Steinberg::Vst::IAudioProcessor& processorIn) : processor (processorIn)
    {
        for (auto* buses : { &input, &output })
        {
            buses->numChannels = 2;
            buses->channelBuffers32 = buses == &input ? inputChannels.data() : outputChannels.data();
        }

        // Only the playing state and the sample rate are set; every other field of the context
        // stays zero.
        context.state = Steinberg::Vst::ProcessContext::kPlaying;
        context.sampleRate = sampleRate;
    }

    // Each call hands over the same buffers, so every block after the first reuses them; the host
    // never writes to the input, which stays at the zeros it started with.
    Steinberg::tresult processBlock (OutputParameterChanges& changes)
    {
        Steinberg::Vst::ProcessData data;
        data.processMode = Steinberg::Vst::kRealtime;
        data.symbolicSampleSize = Steinberg::Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &input;
        data.outputs = &output;
        data.outputParameterChanges = &changes;
        data.processContext = &context;
        return processor.process (data);
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

private:
    Steinberg::Vst::IAudioProcessor& processor;
    std::array<std::array<float, blockSize>, 4> samples {};
    std::array<float*, 2> inputChannels { samples[0].data(), samples[1].data() },
                          outputChannels { samples[2].data(), samples[3].data() };
    Steinberg::Vst::AudioBusBuffers input, output;
    Steinberg::Vst::ProcessContext context {};
};
} // namespace

// Once playback starts, a timer on the plug-in's own message thread loads the default preset.
TEST (HostedKorva, ValuesChangedOnThePluginsOwnThreadReachTheHostAsProcessorOutput)
{
    // Declared before korva so that it is destroyed after it: korva's destructor clears the
    // handler while this object still exists.
    ComponentHandlerStandIn handler;
    RawKorvaModule korva;
    ASSERT_TRUE (korva.isLoaded());
    ASSERT_EQ (korva.controller->setComponentHandler (&handler), Steinberg::kResultOk);

    // queryInterface adds a reference, which is dropped by the release at the end.
    Steinberg::Vst::IAudioProcessor* processor = nullptr;
    ASSERT_EQ (korva.component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, (void**) &processor), Steinberg::kResultOk);

    // Away from the default preset's Drive of 0, so that loading it changes a value.
    const auto drive = korva.parameterId ("Drive");
    ASSERT_NE (drive, Steinberg::Vst::kNoParamId);
    ASSERT_EQ (korva.controller->setParamNormalized (drive, 0.75), Steinberg::kResultOk);

    // Processing is set up, then the component is activated, then processing is started; the end
    // of the test undoes these in the opposite order.
    Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, PlayingHost::blockSize, PlayingHost::sampleRate };
    ASSERT_EQ (processor->setupProcessing (setup), Steinberg::kResultOk);
    ASSERT_EQ (korva.component->setActive (true), Steinberg::kResultOk);
    ASSERT_EQ (processor->setProcessing (true), Steinberg::kResultOk);

    PlayingHost host (*processor);
    OutputParameterChanges changes;

    // The sleep gives the plug-in's own thread time to run its timer between blocks: up to 500
    // blocks of 10 ms, about 5 s, before giving up.
    for (int block = 0; block < 500 && ! changes.lastValueOf (drive).has_value(); ++block)
    {
        ASSERT_EQ (host.processBlock (changes), Steinberg::kResultOk);
        juce::Thread::sleep (10);
    }

    // 0.0 is the default preset's Drive, as opposed to the 0.75 set above.
    EXPECT_EQ (changes.lastValueOf (drive), std::optional<double> (0.0)) << "the host never learnt the preset's Drive";
    // The handler must not be called at all, not even from the controller's own thread.
    EXPECT_EQ (handler.calls.load(), 0) << handler.callsOffOwnerThread.load() << " of them off the controller's thread";

    processor->setProcessing (false);
    korva.component->setActive (false);
    // Drops only the reference taken by queryInterface; korva's destructor disconnects, terminates
    // and releases the rest.
    processor->release();
}
