#include "KorvaAudioProcessorEditor.h"

#include "processor/ParameterIds.h"

void KorvaAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (backgroundImage.isValid())
    {
        // The image is drawn at twice the design size, for sharp edges at 200 %.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImageTransformed (backgroundImage, juce::AffineTransform::scale (0.5f));
        return;
    }

    const auto base = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    const auto darken = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.5555556f); };
    g.fillAll (juce::Colour (darken (base.getRed()), darken (base.getGreen()), darken (base.getBlue()), base.getAlpha()));
}

void KorvaAudioProcessorEditor::buttonClicked (juce::Button*) {}

void KorvaAudioProcessorEditor::parameterChanged (const juce::String&, float) {}

void KorvaAudioProcessorEditor::handleAsyncUpdate() {}

void KorvaAudioProcessorEditor::timerCallback() {}

void KorvaAudioProcessorEditor::updateChannelModeText()
{
    const auto stereoBuses = processor.getTotalNumInputChannels() == 2 && processor.getTotalNumOutputChannels() == 2;

    if (stereoBuses)
    {
        channelModeButton.setEnabled (true);
        if (findParameter (ParameterIds::dualMono) != nullptr)
            channelModeButton.setText (rawValue (ParameterIds::dualMono, 0.0f) > 0.5f ? "DUAL MONO" : "STEREO");
    }
    else
    {
        channelModeButton.setEnabled (false);
        channelModeButton.setText ("MONO");
        channelModeButton.animateLevelTo (0.0f);
    }

    channelModeButton.repaint();
}
