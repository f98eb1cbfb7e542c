/*
 * Checks, table by table, how the editor's knobs turn parameter values into texts and typed
 * entries back into values, and how the sidechain filter callbacks map hertz onto the filter
 * parameters' index scales. Each test opens an editor through the fixture, then reads or writes
 * parameters with setParameter and realValue. Formatting cases and entry cases are kept in small
 * structs, so adding a case only means adding a row.
 */
#include "EditorFixture.h"

#include "processor/ParameterIds.h"

namespace
{
// One formatting case: the value handed to getTextFromValue and the exact text it must return.
struct TextCase { double value; const char* text; };
// One entry case: the typed text and the value getValueFromText must return.
struct EntryCase { const char* text; double expected; };
} // namespace

using EditorValueTexts = EditorFixture;

TEST_F (EditorValueTexts, KnobsShowTheirValuesAsTexts)
{
    auto access = openEditor();

    // Halves are expected to round to the even neighbour, e.g. 10.5 ms gives "10ms" and 11.5 ms
    // gives "12ms", 0.125 gives "12%" and 0.375 gives "38%"; the ratio reads "ALL" from 50.5
    // upwards, and detail is shown as a percentage of 12, so 0.75 gives 6.25, shown as "6%".
    const std::vector<std::pair<InteractiveSlider*, std::vector<TextCase>>> tables {
        { &access.attackKnob(), { { 10.0, "10.0ms" }, { 5.0, "5.0ms" }, { 0.26, "0.3ms" } } },
        { &access.releaseKnob(), { { 150.4, "150ms" }, { 10.5, "10ms" }, { 11.5, "12ms" }, { 250.0, "250ms" } } },
        { &access.ratioSlider(), { { 51.0, "ALL" }, { 50.5, "ALL" }, { 50.0, "50.0:1" }, { 3.0, "3.0:1" }, { 4.0, "4.0:1" } } },
        { &access.driveKnob(), { { 0.41, "41%" }, { 0.125, "12%" }, { 0.375, "38%" }, { 1.0, "100%" } } },
        { &access.releaseShapeKnob(), { { 0.5, "50%" }, { 0.0, "0%" } } },
        { &access.mixKnob(), { { 1.0, "100%" }, { 0.41, "41%" } } },
        { &access.detailKnob(), { { 6.0, "50%" }, { 12.0, "100%" }, { 0.0, "0%" }, { 0.75, "6%" }, { 1.5, "12%" } } },
        { &access.devTailKnob(), { { 50.0, "50%" }, { 12.5, "12%" } } },
        // Knobs without texts of their own show two decimals.
        { &access.inGainKnob(), { { -6.5, "-6.50" }, { -0.001, "0.00" } } },
        { &access.depthKnob(), { { 3.0, "3.00" } } },
    };

    // On a failure the message names the knob by its "knob_type" property, together with the value
    // that failed.
    for (const auto& [knob, cases] : tables)
        for (const auto& c : cases)
            EXPECT_EQ (knob->getTextFromValue (c.value), c.text) << knob->getProperties()["knob_type"].toString() << " " << c.value;
}

TEST_F (EditorValueTexts, PercentKnobsReadTypedPercentages)
{
    // The drive is set to 0.3 before the editor opens, so any entry that fails to parse is
    // expected to leave 0.3, the knob's current value.
    setParameter (ParameterIds::drive, 0.3f);
    auto access = openEditor();
    auto& drive = access.driveKnob();
    ASSERT_NEAR (drive.getValue(), 0.3, 1e-6);

    // "150" is expected to clamp to 1.0 and "-20" to 0.0, a comma reads as a decimal point ("1,5"
    // is 1.5 %, so 0.015), and malformed texts such as "1.5.2", "5-" or an empty string keep 0.3.
    const EntryCase cases[] {
        { "75%", 0.75 }, { " 75 % ", 0.75 }, { "150", 1.0 }, { "-20", 0.0 }, { "+5", 0.05 }, { "1,5", 0.015 },
        { "1.5.2", 0.3 }, { "1,5.2", 0.3 }, { "5-", 0.3 }, { "abc", 0.3 }, { "", 0.3 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (drive.getValueFromText (c.text), c.expected, 1e-6) << '"' << c.text << '"';

    // Mix and release shape take the same percent entries, with or without the sign.
    EXPECT_NEAR (access.mixKnob().getValueFromText ("40%"), 0.4, 1e-6);
    EXPECT_NEAR (access.releaseShapeKnob().getValueFromText ("25"), 0.25, 1e-6);
}

TEST_F (EditorValueTexts, DetailReadsPercentagesOfItsMaximum)
{
    auto access = openEditor();
    auto& detail = access.detailKnob();
    // With a maximum of 12, a typed percentage is scaled by 12, so "50" gives 6.0, "250" is
    // expected to clamp to 12.0, and "x" is expected to give 0.0.
    ASSERT_EQ (detail.getMaximum(), 12.0);

    const EntryCase cases[] { { "50", 6.0 }, { "50%", 6.0 }, { "100", 12.0 }, { "250", 12.0 }, { "x", 0.0 } };
    for (const auto& c : cases)
        EXPECT_NEAR (detail.getValueFromText (c.text), c.expected, 1e-6) << c.text;
}

TEST_F (EditorValueTexts, TypedPercentageReachesTheParameter)
{
    auto access = openEditor();
    auto& drive = access.driveKnob();

    // sendNotificationSync makes the slider write the parameter before the next line reads it
    // back, both as a real value and as the parameter's own text.
    drive.setValue (drive.getValueFromText ("75%"), juce::sendNotificationSync);
    EXPECT_NEAR (realValue (ParameterIds::drive), 0.75f, 1e-6f);
    EXPECT_EQ (parameter (ParameterIds::drive).getCurrentValueAsText(), "75%");
}

TEST_F (EditorValueTexts, SidechainCallbacksMapHertzToTheIndexScales)
{
    auto access = openEditor();

    // On the HPF scale, index 0 is the lowest value and index = hz - 9 from 10 Hz up, e.g. 120 Hz
    // gives 111; 9.4 Hz falls to 0 and 300 Hz clamps to 241, the 250 Hz index.
    const std::pair<float, float> hpfSet[] { { 9.4f, 0.0f }, { 10.0f, 1.0f }, { 120.0f, 111.0f }, { 250.0f, 241.0f }, { 300.0f, 241.0f } };
    for (const auto& [hz, index] : hpfSet)
    {
        access.hpfSetHz (hz);
        EXPECT_EQ (realValue (ParameterIds::hpfSidechain), index) << hz;
    }

    // Read back, index 0 gives 0 Hz and index i gives i + 9 Hz.
    const std::pair<float, float> hpfGet[] { { 0.0f, 0.0f }, { 1.0f, 10.0f }, { 241.0f, 250.0f } };
    for (const auto& [index, hz] : hpfGet)
    {
        setParameter (ParameterIds::hpfSidechain, index);
        EXPECT_EQ (access.hpfGetHz(), hz) << index;
    }

    // On the LPF scale, index 0 is 1000 Hz and 190 is 20000 Hz; 0 Hz sets index 191, which reads
    // back as 0 Hz, and 25000 Hz clamps to 190.
    const std::pair<float, float> lpfSet[] { { 0.0f, 191.0f }, { 1000.0f, 0.0f }, { 12345.0f, 113.0f }, { 20000.0f, 190.0f }, { 25000.0f, 190.0f } };
    for (const auto& [hz, index] : lpfSet)
    {
        access.lpfSetHz (hz);
        EXPECT_EQ (realValue (ParameterIds::lpfSidechain), index) << hz;
    }

    const std::pair<float, float> lpfGet[] { { 191.0f, 0.0f }, { 0.0f, 1000.0f }, { 190.0f, 20000.0f } };
    for (const auto& [index, hz] : lpfGet)
    {
        setParameter (ParameterIds::lpfSidechain, index);
        EXPECT_EQ (access.lpfGetHz(), hz) << index;
    }
}

TEST_F (EditorValueTexts, SidechainControlsWriteThroughTheirCallbacksWithAGesture)
{
    auto access = openEditor();
    auto& hpf = access.scHpfControl();

    int begun = 0, ended = 0;
    // Counts gesture starts and ends on the parameter; value changes are ignored here.
    struct GestureCounter final : juce::AudioProcessorParameter::Listener
    {
        GestureCounter (int& b, int& e) : begins (b), ends (e) {}
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
        int& begins; int& ends;
    } counter (begun, ended);

    // The listener lives on the stack, so it is added only around the three callback calls and
    // removed before the assertions run.
    parameter (ParameterIds::hpfSidechain).addListener (&counter);
    ScFilterControlTestAccess::beginGesture (hpf);
    ScFilterControlTestAccess::setValue (hpf, 120.0f);
    ScFilterControlTestAccess::endGesture (hpf);
    parameter (ParameterIds::hpfSidechain).removeListener (&counter);

    EXPECT_EQ (begun, 1);
    EXPECT_EQ (ended, 1);
    EXPECT_EQ (ScFilterControlTestAccess::getValue (hpf), 120.0f);
    // The texts expected: 120 Hz shows as "120hz", 12300 Hz as "12.3khz", and the LPF at its
    // opening value as "OFF".
    EXPECT_EQ (hpf.valueText (ScFilterControlTestAccess::getValue (hpf)), "SC HPF: 120hz");
    EXPECT_EQ (access.scLpfControl().valueText (ScFilterControlTestAccess::getValue (access.scLpfControl())), "SC LPF: OFF");
    EXPECT_EQ (access.scLpfControl().valueText (12300.0f), "SC LPF: 12.3khz");
}
