#include "HostedPlugin.h"
#include "ModuleAllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <thread>

namespace
{
// An address in the loaded plug-in, whose module the counter tells apart from the host's code.
const void* addressInPlugin()
{
    auto* handle = dlopen (HostedPlugin::library().getFullPathName().toRawUTF8(), RTLD_LAZY | RTLD_NOLOAD);

    if (handle == nullptr)
        return nullptr;

    auto* entry = dlsym (handle, "GetPluginFactory");
    dlclose (handle);
    return entry;
}

void fillWithTone (juce::AudioBuffer<float>& buffer, int block)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (block * buffer.getNumSamples() + i)));
}
} // namespace

// What a host's audio thread sees through the built plug-in: once the first blocks have run,
// process() allocates nothing, on either side of the VST3 boundary, while the host moves
// parameters between blocks (their changes reach the plug-in inside process()).
TEST (HostedKorvaAudioThread, ProcessAllocatesNothingAfterTheFirstBlocks)
{
    struct Case { juce::AudioChannelSet channels; int blockSize; };
    const Case cases[] { { juce::AudioChannelSet::stereo(), 512 }, { juce::AudioChannelSet::mono(), 64 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channels.getDescription() + ", " + juce::String (c.blockSize));
        auto plugin = HostedPlugin::load (48000.0, c.blockSize);
        ASSERT_NE (plugin, nullptr);
        const auto* pluginCode = addressInPlugin();
        ASSERT_NE (pluginCode, nullptr);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.channels);
        layout.outputBuses.add (c.channels);
        ASSERT_TRUE (plugin->setBusesLayout (layout));
        plugin->prepareToPlay (48000.0, c.blockSize);
        auto* input = HostedPlugin::findParameter (*plugin, "Input");
        auto* vintageMode = HostedPlugin::findParameter (*plugin, "Vintage Mode");
        ASSERT_TRUE (input != nullptr && vintageMode != nullptr);

        ModuleAllocationCounter::Counts total;
        std::thread audioThread ([&]
        {
            constexpr int firstBlocks = 8, countedBlocks = 64;
            juce::AudioBuffer<float> buffer (c.channels.size(), c.blockSize);
            juce::MidiBuffer midi;

            for (int block = 0; block < firstBlocks + countedBlocks; ++block)
            {
                input->setValue ((float) (block % 7) / 7.0f);
                vintageMode->setValue (block % 2 == 0 ? 1.0f : 0.0f);
                fillWithTone (buffer, block);

                if (block < firstBlocks)
                {
                    plugin->processBlock (buffer, midi);
                    continue;
                }

                ModuleAllocationCounter::start (pluginCode);
                plugin->processBlock (buffer, midi);
                const auto counts = ModuleAllocationCounter::stop();
                total.inModule += counts.inModule;
                total.elsewhere += counts.elsewhere;
            }
        });
        audioThread.join();

        EXPECT_EQ (total.inModule, 0u) << "allocations by the plug-in";
        EXPECT_EQ (total.elsewhere, 0u) << "allocations by the hosting side";
        plugin->releaseResources();
    }
}

// Without this, a counter that never sees the plug-in's allocations would pass the test above.
TEST (HostedKorvaAudioThread, CounterSeesThePluginsAllocationsApartFromTheHosts)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock state;
    ModuleAllocationCounter::start (addressInPlugin());
    plugin->getStateInformation (state);
    const auto counts = ModuleAllocationCounter::stop();

    EXPECT_GT (counts.inModule, 0u);
    EXPECT_GT (counts.elsewhere, 0u);
}
