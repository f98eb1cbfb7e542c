#include "editor/presets/StateClipboard.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Sets every parameter to a raw value in 0..1, as a host or a validator may; a switch keeps such a
// value as it is (0.214 is off).
void setRandomRawValues (KorvaAudioProcessor& p, juce::Random& random)
{
    for (auto* parameter : p.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}

std::vector<float> valuesOf (KorvaAudioProcessor& p)
{
    std::vector<float> values;

    for (const auto* parameter : p.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// One way of putting a stored state back into an instance. `prepare` runs before the instance gets
// its random values (for the slot switch, storing the state into the other slot); `restore` then
// brings the stored state back.
struct RestoreKind
{
    const char* name;
    std::function<void (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)> prepare;
    std::function<void (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)> restore;
};

const auto nothingToPrepare = [] (KorvaAudioProcessor&, KorvaAudioProcessor&) {};

const RestoreKind restoreKinds[] {
    { "host state", nothingToPrepare,
      [] (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)
      {
          juce::MemoryBlock state;
          stored.getStateInformation (state);
          target.setStateInformation (state.getData(), (int) state.getSize());
      } },
    { "preset load", nothingToPrepare,
      [] (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)
      {
          const juce::TemporaryFile preset (".tav");
          ASSERT_TRUE (stored.getPresetLibrary()->writeUserPresetFile (preset.getFile()).wasSaved());
          ASSERT_TRUE (target.getPresetLibrary()->loadPresetFile (preset.getFile()));
      } },
    { "slot switch",
      [] (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)
      {
          juce::MemoryBlock state;
          ASSERT_TRUE (stored.getSlotState (0, state));
          ASSERT_TRUE (target.storeSlotState (1, state));
      },
      [] (KorvaAudioProcessor&, KorvaAudioProcessor& target) { target.switchToSlotB(); } },
    { "paste", nothingToPrepare,
      [] (KorvaAudioProcessor& stored, KorvaAudioProcessor& target)
      {
          ASSERT_TRUE (StateClipboard::instance().copyFromSlot (stored, 0));
          ASSERT_TRUE (StateClipboard::instance().pasteIntoSlot (target, 0));
      } },
};
} // namespace

// After any restore, every parameter reports the value that was stored, whatever raw values it had
// before: a switch exactly 0 or 1 (also one whose on/off state the restore leaves as it was), any
// other parameter what a fresh instance reads from the same state. Bypass belongs to no slot or
// preset; those restores keep its on/off state, and it too then reads exactly 0 or 1.
TEST (RestoredValues, EveryParameterReportsTheStoredValueAfterEachKindOfRestore)
{
    juce::Random random (20250);

    for (const auto& kind : restoreKinds)
    {
        for (int round = 0; round < 8; ++round)
        {
            SCOPED_TRACE (juce::String (kind.name) + ", round " + juce::String (round));

            KorvaAudioProcessor stored;
            setRandomRawValues (stored, random);

            KorvaAudioProcessor target;
            kind.prepare (stored, target);
            setRandomRawValues (target, random);
            const auto bypassWasOn = target.parameters.getParameter (ParameterIds::bypass)->getValue() >= 0.5f;
            kind.restore (stored, target);

            KorvaAudioProcessor fresh;
            fresh.parameters.getParameter (ParameterIds::bypass)->setValueNotifyingHost (bypassWasOn ? 1.0f : 0.0f);
            kind.prepare (stored, fresh);
            kind.restore (stored, fresh);

            const auto restored = valuesOf (target);
            const auto expected = valuesOf (fresh);
            const auto& parameters = target.getParameters();

            for (size_t i = 0; i < restored.size(); ++i)
            {
                const auto name = parameters[(int) i]->getName (100);

                if (dynamic_cast<juce::AudioParameterBool*> (parameters[(int) i]) != nullptr)
                {
                    EXPECT_TRUE (restored[i] == 0.0f || restored[i] == 1.0f) << name << " reads " << restored[i];
                    EXPECT_EQ (restored[i], expected[i]) << name;
                }
                else
                {
                    // The real and normalised values convert into each other with float rounding,
                    // so the two instances may differ in the last bits of a 0..1 value.
                    EXPECT_NEAR (restored[i], expected[i], 1.0e-6f) << name;
                }
            }
        }
    }
}
