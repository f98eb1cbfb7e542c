/*
 * Fuzzes the processor's host-state restore with damaged inputs built from one valid saved state.
 * The test checks that setStateInformation does not throw, makes no single huge allocation, and
 * either changes nothing or leaves a usable state. Mutator holds one seeded juce::Random and
 * damages either the raw bytes of the blob or the parsed XML, including the base-64 slot texts
 * inside it. The test alternates between the two kinds of damage and compares the saved bytes and
 * the state change counter before and after each restore. After each accepted case it restores the
 * valid state, so the next iteration starts from known values.
 */
#include "../slots/SlotTestHelpers.h"
#include "AllocationCounter.h"

#include "processor/state/SafeBase64.h"

#include <gtest/gtest.h>


namespace HostStateFuzzTest
{
using namespace SlotTest;

namespace
{
// Every random draw comes from one member, so a given seed gives the same sequence of inputs as
// long as the calls happen in the same order.
class Mutator
{
public:
    explicit Mutator (juce::int64 seed) : random (seed) {}

    // Takes the blob by value and returns damaged bytes in one of four ways: overwriting 1 to 8
    // random bytes, truncating, replacing it with up to 599 random bytes, or inserting a fixed
    // six-byte run.
    juce::MemoryBlock mutateBytes (juce::MemoryBlock blob)
    {
        switch (random.nextInt (4))
        {
            case 0:
                // The size check comes before the index draw, so an empty blob is left as it is
                // instead of being indexed.
                for (int n = random.nextInt (8) + 1; --n >= 0 && blob.getSize() > 0;)
                    blob[(size_t) random.nextInt ((int) blob.getSize())] = (char) random.nextInt (256);
                return blob;
            // The +1 makes the full length a possible result, so a truncation can return every
            // byte unchanged.
            case 1:  return juce::MemoryBlock (blob.getData(), (size_t) random.nextInt ((int) blob.getSize() + 1));
            case 2:  return randomBytes (random.nextInt (600));
            // The insert position can equal the size, in which case the run is appended at the
            // end.
            default: blob.insert ("\x00\xff<>&.", 6, (size_t) random.nextInt ((int) blob.getSize() + 1)); return blob;
        }
    }

    // Applies one to three edits to a copy of the root and returns it as binary XML, so the outer
    // framing stays valid and the restore code has to deal with damaged content. Each edit that
    // needs an attribute or child is skipped when there is none.
    juce::MemoryBlock mutateXml (juce::XmlElement xml)
    {
        for (int n = random.nextInt (3) + 1; --n >= 0;)
        {
            switch (random.nextInt (6))
            {
                case 0:
                    if (xml.getNumAttributes() > 0)
                        xml.setAttribute (xml.getAttributeName (random.nextInt (xml.getNumAttributes())), oddText());
                    break;
                case 1:
                    if (xml.getNumAttributes() > 0)
                        xml.removeAttribute (xml.getAttributeName (random.nextInt (xml.getNumAttributes())));
                    break;
                case 2:
                    if (auto* child = randomChild (xml))
                        xml.removeChildElement (child, true);
                    break;
                case 3:
                    if (auto* child = randomChild (xml))
                        setText (*child, oddText());
                    break;
                case 4:
                    // Damages the decoded slot tree inside a child's base-64 text, not the framing
                    // around it.
                    if (auto* child = randomChild (xml))
                        setText (*child, mutatedSlot (child->getAllSubText()));
                    break;
                default:
                    // Adds a second slot or baseline child, so the restore sees two elements with
                    // the same name.
                    xml.createNewChildElement (random.nextBool() ? "STATE_A" : "BASELINE_B")->addTextElement (oddText());
                    break;
            }
        }

        return blobOf (xml);
    }

private:
    juce::MemoryBlock randomBytes (int size)
    {
        juce::MemoryBlock blob ((size_t) size);

        for (int i = 0; i < size; ++i)
            blob[(size_t) i] = (char) random.nextInt (256);

        return blob;
    }

    // One time in four this returns base-64 of up to 39 random bytes; otherwise it returns one of
    // the fixed texts, which mix numbers, sized base-64 forms and non-numbers.
    juce::String oddText()
    {
        const char* texts[] { "", "-1.AAAA", "2000000000.AAAA", "1", "yes", "-7", "nan", "1e999", "4.AAAAAA",
                              "99999999999999999999", " 3", "x", "12.garbage", "0." };
        return random.nextInt (4) == 0 ? randomBytes (random.nextInt (40)).toBase64Encoding()
                                       : juce::String (texts[random.nextInt (juce::numElementsInArray (texts))]);
    }

    // A slot text whose decoded tree has a value, id or structure changed.
    juce::String mutatedSlot (const juce::String& text)
    {
        juce::MemoryBlock blob;

        // Text that does not decode comes back unchanged, so this edit does nothing.
        if (! SafeBase64::decode (text, blob))
            return text;

        auto xml = blobXml (blob);

        // Decoded bytes that are not XML with children get byte damage instead and are re-encoded.
        if (xml == nullptr || xml->getNumChildElements() == 0)
            return mutateBytes (blob).toBase64Encoding();

        auto* child = xml->getChildElement (random.nextInt (xml->getNumChildElements()));
        const char* values[] { "nan", "inf", "-1e30", "1e30", "0.5", "", "abc", "191", "-5", "1.5" };

        // Edits one PARAM of the decoded tree: its value, its id, a nested PARAM, or the root's
        // tag.
        switch (random.nextInt (4))
        {
            case 0:  child->setAttribute ("value", values[random.nextInt (juce::numElementsInArray (values))]); break;
            case 1:  child->setAttribute ("id", random.nextBool() ? "Clipper" : "Nonsense"); break;
            case 2:  child->createNewChildElement ("PARAM"); break;
            default: xml->setTagName (random.nextBool() ? "parameters_v2" : "OTHER"); break;
        }

        return blobOf (*xml).toBase64Encoding();
    }

    juce::XmlElement* randomChild (juce::XmlElement& xml)
    {
        const auto count = xml.getNumChildElements();
        return count > 0 ? xml.getChildElement (random.nextInt (count)) : nullptr;
    }

    // Replaces every child with one text node, so getAllSubText afterwards returns exactly this
    // text.
    static void setText (juce::XmlElement& element, const juce::String& text)
    {
        element.deleteAllChildElements();
        element.addTextElement (text);
    }

    juce::Random random;
};

} // namespace

// Seeded, so a failing case can be replayed: the seed and iteration are in the message.
TEST (HostStateFuzz, DamagedStatesNeverThrowAndRefusalsChangeNothing)
{
    constexpr juce::int64 seed = 20261213;
    constexpr int iterations = 3000;
    // A bound of 4 MiB on the largest single allocation.
    constexpr size_t allocationBound = 4 * 1024 * 1024;

    // Non-default values in both slots, slot B active and a preset key give the mutations
    // populated attributes and slot texts to damage.
    KorvaAudioProcessor source;
    setReal (source, "InGain", 5.0f);
    source.switchToSlotB();
    setReal (source, "Mix", 0.3f);
    source.setSlotPresetKey (0, "User/Fuzz");
    const auto valid = saveState (source);
    const auto validXml = juce::AudioProcessor::getXmlFromBinary (valid.getData(), (int) valid.getSize());
    ASSERT_NE (validXml, nullptr);

    // One instance serves every iteration; each accepted case ends by restoring the valid state.
    KorvaAudioProcessor p;
    Mutator mutator (seed);
    int accepted = 0;

    for (int i = 0; i < iterations; ++i)
    {
        // Even iterations damage the structure and odd iterations damage the bytes.
        const auto input = i % 2 == 0 ? mutator.mutateXml (*validXml) : mutator.mutateBytes (valid);
        const auto before = saveState (p);
        const auto counter = p.getStateChangeCounter();

        // Counting covers only the restore call, not the saves around it.
        AllocationCounter::enable();
        EXPECT_NO_THROW (p.setStateInformation (input.getData(), (int) input.getSize())) << "seed " << seed << " iteration " << i;
        AllocationCounter::disable();
        // The largest single allocation: no saved byte count makes a restore allocate what it asks for.
        EXPECT_LT (AllocationCounter::largest(), allocationBound) << "seed " << seed << " iteration " << i;

        // An unchanged counter means the input was refused, and then the saved bytes must match
        // exactly.
        if (p.getStateChangeCounter() == counter)
        {
            ASSERT_EQ (saveState (p), before) << "a refused state changed something; seed " << seed << " iteration " << i;
            continue;
        }

        ++accepted;

        // An accepted state must leave both slots readable, with no Bypass element in either blob.
        for (int slot : { 0, 1 })
        {
            juce::MemoryBlock blob;
            ASSERT_TRUE (p.getSlotState (slot, blob)) << "iteration " << i;
            EXPECT_EQ (blobXml (blob)->getChildByAttribute ("id", "Bypass"), nullptr) << "iteration " << i;
        }

        for (auto* parameter : p.getParameters())
            ASSERT_TRUE (parameter->getValue() >= 0.0f && parameter->getValue() <= 1.0f) << "iteration " << i;

        p.setStateInformation (valid.getData(), (int) valid.getSize());   // start the next case from a known state
    }

    // Checking both bounds shows that the run reached the accepting branch and the refusing
    // branch.
    EXPECT_GT (accepted, 0) << "the mutations should leave some states usable";
    EXPECT_LT (accepted, iterations);
}
} // namespace HostStateFuzzTest
