#include "KorvaAudioProcessorEditor.h"

void KorvaAudioProcessorEditor::ModBackgroundLayer::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::setLevel (float newLevel)
{
    level = juce::jlimit (0.0f, 1.0f, newLevel);
    repaint();
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::paint (juce::Graphics& g)
{
    if (! image.isValid() || level <= 0.001f)
        return;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (level);
    g.drawImageTransformed (image, juce::AffineTransform::scale (0.5f));
}

void KorvaAudioProcessorEditor::ModBackgroundLayer::fadeTo (bool on)
{
    setLevel (on ? 1.0f : 0.0f);
}
