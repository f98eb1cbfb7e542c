#pragma once

#include "kit/dialogs/TextInputContent.h"

namespace TavDialog
{
/** The preset-name prompt: a single-line TextInputContent of 640 x 224 whose confirm button reads
    "SAVE". */
class PresetNameContent : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameContent)
};
} // namespace TavDialog
