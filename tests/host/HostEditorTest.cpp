/*
 * Hosts the built plug-in and drives its editor through JUCE's desktop and message loop. One test
 * opens editors again and again while a second thread keeps calling processBlock. The other opens
 * them before and after writing the settings file that holds the interface scale. Editor sizes
 * settle asynchronously, so the message loop runs before any size is read.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
// Runs the dispatch loop in 10 ms slices until the condition holds or the timeout passes. It then
// checks once more, so a change that lands in the last slice still counts.
bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return condition();
}
} // namespace

// As a Linux DAW does: the plug-in's view is attached to a real X window while the audio thread
// keeps processing, and the window is opened and closed again and again.
TEST (HostedKorva, EditorOpensAtItsDesignSizeAgainAndAgainWhileAudioRuns)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (48000.0, 512);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        // The loop reads running on every pass, so it ends within one block after the main thread
        // clears the flag.
        for (int block = 0; running; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.5f * std::sin (0.05f * (float) (block * 512 + i)));

            plugin->processBlock (buffer, midi);
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    for (int round = 0; round < 20; ++round)
    {
        // Each round builds a new editor, and unique_ptr deletes it at the end of the round, which
        // takes its window off the desktop.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << round;

        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        // The size is polled rather than read once, because it may reach 896 x 384 only after the
        // peer is shown.
        EXPECT_TRUE (pumpUntil ([&editor] { return editor->getWidth() == 896 && editor->getHeight() == 384; }))
            << round << ": " << editor->getWidth() << " x " << editor->getHeight();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }

    running = false;
    audio.join();
    // Twenty rounds of at least 30 ms each give room for far more than 20 blocks at about 2 ms a
    // block, so a lower count means processing stalled while editors came and went.
    EXPECT_GT (blocks.load(), 20);
    plugin->releaseResources();
}

// The interface size the user chose last time reaches the host's window: 150 % of 896 x 384.
TEST (HostedKorva, EditorOpensAtTheStoredInterfaceSize)
{
    // The file is deleted before the first editor and again at the end, so the test starts from a
    // known state and leaves no file behind.
    const auto settingsFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("Tavrix/Rescale-KORVA.settings");
    const auto openAt = [] (juce::AudioPluginInstance& plugin)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        // A fixed 100 ms of dispatching gives the stored scale time to apply before the size is
        // read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        return std::pair { editor->getWidth(), editor->getHeight() };
    };

    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    settingsFile.deleteFile();
    EXPECT_EQ (openAt (*plugin), (std::pair { 896, 384 })) << "no settings file";

    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (settingsFile, options);
        settings.setValue ("percent", 150);
        // The braces destroy the PropertiesFile once it has saved, before the next editor reads
        // the file.
        ASSERT_TRUE (settings.save());
    }

    // 896 x 1.5 = 1344 and 384 x 1.5 = 576.
    EXPECT_EQ (openAt (*plugin), (std::pair { 1344, 576 }));
    settingsFile.deleteFile();
}
