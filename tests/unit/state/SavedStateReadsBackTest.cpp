#include "../presets/PresetTestSupport.h"
#include "../slots/SlotTestHelpers.h"

#include <gtest/gtest.h>

namespace SavedStateReadsBackTest
{
using namespace SlotTest;

namespace
{
// Every way a preset key reaches a slot, as the processor offers them.
struct KeyPath
{
    const char* name;
    void (*put) (KorvaAudioProcessor&, const juce::String& key);
};

const KeyPath keyPaths[] {
    { "a loaded preset's key", [] (KorvaAudioProcessor& p, const juce::String& key)
      {
          p.setSlotPresetKey (0, key);
          p.setSlotPresetKey (1, key);
      } },
    { "a pasted slot's key", [] (KorvaAudioProcessor& p, const juce::String& key)
      {
          p.setSlotPreset (0, key, false, false, {});
          p.setSlotPreset (1, key, true, true, std::vector<float> (TrackedParameters::count, 0.25f));
      } },
    { "a copied slot's key", [] (KorvaAudioProcessor& p, const juce::String& key)
      {
          p.setSlotPresetKey (0, key);
          p.copySlotState (0, 1);
      } },
    // With no "Default", the first factory preset listed is loaded into both slots.
    { "the default preset's key", [] (KorvaAudioProcessor& p, const juce::String&)
      {
          p.getPresetLibrary()->getFactoryFolder().getChildFile ("Default.tav").deleteFile();
          p.loadDefaultPresetOnce();
      } },
};

// Keys of every class of character a file name can bring; each names a factory preset that sorts first.
juce::StringArray keysOfEveryCharacterClass()
{
    juce::StringArray keys { textOfBytes ("Factory/0 Odd\xe2\x80\x01Name") };

    for (const auto c : charactersXmlRefuses)
        keys.add (juce::String ("Factory/0 Odd") + c + "Name");

    for (const auto c : charactersXmlCarries)
        keys.add (juce::String ("Factory/0 Odd") + c + "Name");

    keys.add (textOfBytes ("Factory/0 Odd\xed\xa0\x80Name"));   // half of an emoji in "modified UTF-8"
    return keys;
}

juce::MemoryBlock slotState (KorvaAudioProcessor& p, int slot)
{
    juce::MemoryBlock blob;
    EXPECT_TRUE (p.getSlotState (slot, blob));
    return blob;
}
} // namespace

// Whatever key reaches a slot, and by whichever way, what the processor saves parses with its own
// reader and gives back both slots whole: a save it cannot read would lose every value.
TEST (SavedState, ReadsBackWhateverKeyReachedTheSlots)
{
    for (const auto& key : keysOfEveryCharacterClass())
    {
        for (const auto& path : keyPaths)
        {
            SCOPED_TRACE (testing::Message() << path.name << ", key character " << (int) key[13]);
            KorvaAudioProcessor saved;
            const auto file = saved.getPresetLibrary()->getRootFolder().getChildFile (key + ".tav");
            ASSERT_TRUE (writeBytes (file, presetText (" scFilterVersion=\"1\"", param ("Drive", "0.5"))));
            const juce::ScopeGuard removeFile { [&file] { file.deleteFile(); } };

            path.put (saved, key);
            setReal (saved, "InGain", 3.0f);
            saved.switchToSlotB();
            setReal (saved, "Mix", 0.25f);

            KorvaAudioProcessor restored;
            const auto bytes = saveState (saved);
            restored.setStateInformation (bytes.getData(), (int) bytes.getSize());

            if (restored.isStateAActive())
            {
                ADD_FAILURE() << "the save was refused";
                continue;
            }

            for (int slot : { 0, 1 })
            {
                EXPECT_EQ (restored.getSlotPresetKey (slot), saved.getSlotPresetKey (slot)) << slot;
                const auto expected = blobXml (slotState (saved, slot));
                const auto actual = blobXml (slotState (restored, slot));
                ASSERT_TRUE (expected != nullptr && actual != nullptr);
                EXPECT_TRUE (actual->isEquivalentTo (expected.get(), false)) << slot;
            }
        }
    }
}
} // namespace SavedStateReadsBackTest
