#include "EditorFixture.h"
#include "RepaintCounter.h"

#include "processor/ParameterIds.h"

#include <PrepareForPlayback.h>

#include <atomic>
#include <thread>

namespace
{
// A host with its transport stopped: it keeps sending blocks of silence at about real time.
class SilentHost
{
public:
    explicit SilentHost (juce::AudioProcessor& p) : processor (p)
    {
        prepareForPlayback (processor, 48000.0, 512, 2);
        thread = std::thread ([this]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;

            while (! stop)
            {
                buffer.clear();
                processor.processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (10));
            }
        });
    }

    ~SilentHost()
    {
        stop = true;
        thread.join();
        processor.releaseResources();
    }

private:
    juce::AudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::thread thread;
};

class EditorIdle : public EditorFixture
{
protected:
    // Opens the whole window, sets its fades going, waits until they are over, then counts the
    // repaints it asks for in one second.
    void expectNoRepaintForASecond()
    {
        processor->setUiAdvPanelOpen (true);
        setParameter (ParameterIds::vintageMode, 1.0f);

        // Shown without taking the keyboard focus: another test program's window taking it
        // would repaint focus outlines, which is no idle work.
        editor = std::make_unique<KorvaAudioProcessorEditor> (*processor);
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        KorvaAudioProcessorEditorTestAccess access (*editor);
        auto& repaints = RepaintCounter::attachTo (*editor);
        ASSERT_TRUE (access.scHpfControl().isShowing());

        // The background fades out, a sidechain pill cross-fades its text.
        access.modBackground().fadeTo (false);
        setParameter (ParameterIds::hpfSidechain, 111.0f);
        ASSERT_TRUE (pumpUntil ([&] { return repaints.count() > 0; }));

        // Quiet for a while first (a loaded machine may need long) ...
        auto quietSince = juce::Time::getMillisecondCounter();
        size_t seen = 0;
        pumpUntil ([&]
        {
            if (repaints.count() != seen)
            {
                seen = repaints.count();
                quietSince = juce::Time::getMillisecondCounter();
            }
            return juce::Time::getMillisecondCounter() - quietSince > 400;
        }, 15000);

        // ... then nothing at all for a whole second.
        repaints.reset();
        pump (1000);
        EXPECT_EQ (repaints.count(), 0u) << repaints.describe();
        EXPECT_FALSE (access.modBackground().isTimerRunning());
    }
};
} // namespace

TEST_F (EditorIdle, WithoutAudioTheWindowRepaintsNothingForASecond)
{
    expectNoRepaintForASecond();
}

TEST_F (EditorIdle, WithSilenceFlowingTheWindowRepaintsNothingForASecond)
{
    SilentHost host (*processor);
    expectNoRepaintForASecond();
    closeEditor();
}
