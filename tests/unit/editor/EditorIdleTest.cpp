#include "EditorFixture.h"
#include "RepaintCounter.h"

#include "processor/ParameterIds.h"

using EditorIdle = EditorFixture;

// With audio stopped and every fade finished, the open window asks for no repaint at all: no
// timer of the editor or of its controls draws while nothing moves.
TEST_F (EditorIdle, AnIdleWindowRepaintsNothingForASecond)
{
    processor->setUiAdvPanelOpen (true);
    setParameter (ParameterIds::vintageMode, 1.0f);
    auto access = openEditor();
    auto& repaints = RepaintCounter::attachTo (*editor);
    ASSERT_TRUE (access.scHpfControl().isShowing());

    // Set things moving: the background fades, a sidechain pill cross-fades its text.
    access.modBackground().fadeTo (false);
    setParameter (ParameterIds::hpfSidechain, 111.0f);
    ASSERT_TRUE (pumpUntil ([&] { return repaints.count() > 0; }));

    // Wait until the window has been quiet for a while (a loaded machine may need long) ...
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

    // ... then nothing more for a whole second.
    repaints.reset();
    pump (1000);
    EXPECT_EQ (repaints.count(), 0u) << repaints.describe();
    EXPECT_FALSE (access.modBackground().isTimerRunning());
}
