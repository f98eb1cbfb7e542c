/*
 * Checks the built plug-in from the host's side through JUCE's VST3 hosting: what a scan of the
 * bundle reports, the order and default texts of its parameters, and how it behaves while
 * processing audio and saving and restoring state. Each test loads its own instance through
 * HostedPlugin, so no state carries over between tests. The parameter table is matched by
 * position, which makes the order part of what is tested.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The name as the host reads it and the text the parameter shows at its default value.
struct HostParameter { const char* name; const char* defaultText; };

// Kept in the plug-in's parameter order, because the parameter test compares entry i with
// parameter i for i from 0 to 17.
const HostParameter expectedParameters[] {
    { "Input", "0.00 dB" }, { "Output", "0.00 dB" }, { "Bypass", "Off" }, { "Attack", "5.00 ms" },
    { "Release", "10 ms" }, { "Ratio", "4.00:1" }, { "Channel Mode (ignored in mono)", "Stereo" },
    { "DC Threshold", "50%" }, { "Limiter Mode", "Safe" }, { "Global Mix", "100%" },
    { "Vintage Mode", "Off" }, { "Sidechain HPF", "Off" }, { "Sidechain LPF", "Off" },
    { "Depth", "0.00 dB" }, { "Detail", "0%" }, { "Drive", "0%" }, { "Input Transformer", "On" },
    { "Output Transformer", "On" },
};
} // namespace

TEST (HostedKorva, DescribesItselfAsAnEffectFromTavrix)
{
    juce::OwnedArray<juce::PluginDescription> found;
    juce::VST3PluginFormat vst3;
    vst3.findAllTypesForFile (found, HostedPlugin::bundle().getFullPathName());
    // A scan of the bundle path must report exactly one plug-in; the path is printed if it does
    // not.
    ASSERT_EQ (found.size(), 1) << HostedPlugin::bundle().getFullPathName();

    const auto& description = *found[0];
    EXPECT_EQ (description.name, "KORVA");
    EXPECT_EQ (description.manufacturerName, "Tavrix");
    EXPECT_EQ (description.version, "1.5.4");
    EXPECT_FALSE (description.isInstrument);
    // The category string holds several tags, so each tag is checked with contains rather than
    // equality.
    EXPECT_TRUE (description.category.contains ("Fx"));
    EXPECT_TRUE (description.category.contains ("Dynamics"));
}

TEST (HostedKorva, ShowsEighteenParametersThenTheWrapperBypass)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    const auto& params = plugin->getParameters();
    // Eighteen plug-in parameters plus a nineteenth; the loop below compares only the first 18
    // with the table.
    ASSERT_EQ (params.size(), 19);

    for (int i = 0; i < 18; ++i)
    {
        EXPECT_EQ (params[i]->getName (100), expectedParameters[i].name);
        // The instance was just loaded, so the current text is the default text.
        EXPECT_EQ (params[i]->getCurrentValueAsText(), expectedParameters[i].defaultText) << expectedParameters[i].name;
    }
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (plugin->acceptsMidi());
}

TEST (HostedKorva, ProcessesAudioInMonoAndStereo)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    for (const auto& set : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        // The layout is set before prepareToPlay, and each pass ends with releaseResources, so
        // every layout change meets a released instance.
        ASSERT_TRUE (plugin->setBusesLayout (layout)) << set.getDescription();

        plugin->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (set.size(), 512);
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.25f * std::sin (0.13f * (float) i));

        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));

        plugin->releaseResources();
    }
}

TEST (HostedKorva, StateSavedThroughTheHostRestoresParameterValues)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    // Texts that the parameters parse through getValueForText. The loop asserts that each one
    // reads back unchanged, so a text the parameter would round fails before anything is saved.
    const std::pair<const char*, const char*> savedTexts[] {
        { "Input", "12.00 dB" }, { "Ratio", "ALL" }, { "Bypass", "On" }, { "Sidechain HPF", "100 Hz" }, { "Global Mix", "40%" },
    };

    for (const auto& [name, text] : savedTexts)
    {
        auto* p = HostedPlugin::findParameter (*plugin, name);
        ASSERT_NE (p, nullptr) << name;
        p->setValueNotifyingHost (p->getValueForText (text));
        ASSERT_EQ (p->getCurrentValueAsText(), text) << name;
    }

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    for (const auto& [name, text] : savedTexts)
    {
        auto* p = HostedPlugin::findParameter (*plugin, name);
        // Resetting to defaults gives the restore on this instance something to undo.
        p->setValueNotifyingHost (p->getDefaultValue());
    }

    plugin->setStateInformation (saved.getData(), (int) saved.getSize());

    // A project reopens in a new instance as well.
    auto reopened = HostedPlugin::load();
    ASSERT_NE (reopened, nullptr);
    // A fresh instance gets the same bytes, and both instances are checked in the same loop.
    reopened->setStateInformation (saved.getData(), (int) saved.getSize());

    for (const auto& [name, text] : savedTexts)
    {
        EXPECT_EQ (HostedPlugin::findParameter (*plugin, name)->getCurrentValueAsText(), text) << name;
        EXPECT_EQ (HostedPlugin::findParameter (*reopened, name)->getCurrentValueAsText(), text) << name;
    }

    // A damaged project leaves the instance as it was.
    juce::MemoryBlock damaged (saved.getData(), saved.getSize() / 2);
    // Only half of the saved bytes; the reopened instance must keep the values it restored just
    // before.
    reopened->setStateInformation (damaged.getData(), (int) damaged.getSize());

    for (const auto& [name, text] : savedTexts)
        EXPECT_EQ (HostedPlugin::findParameter (*reopened, name)->getCurrentValueAsText(), text) << name;
}

// A host that reads values back after a restore (an automation lane, a project compare) sees what
// was saved, also for a switch given a raw value on the same side (0.214 is off) before the restore.
TEST (HostedKorva, SwitchesReadTheSavedValueAfterARestore)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock saved;
    // Saved right after load, so the values read next are the defaults that this state holds.
    plugin->getStateInformation (saved);

    const std::pair<const char*, float> rawValues[] {
        { "Channel Mode (ignored in mono)", 0.214f }, { "Vintage Mode", 0.3f },
        { "Input Transformer", 0.8f }, { "Output Transformer", 0.55f },
    };
    std::vector<float> savedValues;

    for (const auto& [name, raw] : rawValues)
    {
        auto* p = HostedPlugin::findParameter (*plugin, name);
        ASSERT_NE (p, nullptr) << name;
        savedValues.push_back (p->getValue());
        // Each raw value is set on the same side of its switch as the saved value, so only the
        // stored number, not the switch position, changes.
        p->setValueNotifyingHost (raw);
    }

    plugin->setStateInformation (saved.getData(), (int) saved.getSize());

    for (size_t i = 0; i < savedValues.size(); ++i)
        EXPECT_EQ (HostedPlugin::findParameter (*plugin, rawValues[i].first)->getValue(), savedValues[i]) << rawValues[i].first;
}

TEST (HostedKorva, CompressesLoudAudio)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    // Output level relative to input for a quiet and a loud 200 Hz tone: the loud one is turned down.
    const auto gainFor = [&plugin] (float amplitude)
    {
        juce::MidiBuffer midi;
        double in = 0.0, out = 0.0;

        // 40 blocks of 512 samples at 48 kHz last about 0.43 s. Only the last 20 count, so the
        // first 20 give the compressor time to settle.
        for (int block = 0; block < 40; ++block)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * 200.0f * (float) (block * 512 + i) / 48000.0f));

            // Channel 0's input RMS is taken before processBlock overwrites the buffer in place.
            const auto inRms = buffer.getRMSLevel (0, 0, 512);
            plugin->processBlock (buffer, midi);

            if (block >= 20)
            {
                in += inRms;
                out += buffer.getRMSLevel (0, 0, 512);
            }
        }

        // Ratio of summed output RMS to summed input RMS, in dB. For example, output that sums to
        // half the input gives about -6.02 dB.
        return 20.0 * std::log10 (out / in);
    };

    const auto quiet = gainFor (0.02f);
    // Both tones run on one instance, quiet first; the loud tone's 20 uncounted blocks let the
    // compressor settle after the quiet run.
    const auto loud = gainFor (0.9f);
    // For example, a quiet gain of 0 dB needs a loud gain below -4 dB; -5 dB passes and -3 dB
    // fails.
    EXPECT_LT (loud, quiet - 4.0);
    plugin->releaseResources();
}
