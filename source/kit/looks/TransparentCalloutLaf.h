#pragma once

#include "TavGlobalLNF.h"

namespace TavDialog
{
// For call-out boxes whose content paints everything itself: no arrow, background or border.
class TransparentCalloutLaf : public TavGlobalLNF
{
public:
    TransparentCalloutLaf() = default;

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image&) override {}
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransparentCalloutLaf)
};

// The one instance of the process, built on first use (never during static initialisation) and
// kept until the process ends, so it outlives every call-out box that uses it.
TransparentCalloutLaf& transparentCalloutLaf();
} // namespace TavDialog
