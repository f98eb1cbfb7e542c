#pragma once

#include "kit/panels/CachedOutline.h"
#include "kit/timing/FinishableAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Width of a text laid out on one line, trailing white space not counted.
float singleLineTextWidth (const juce::String& text, const juce::Font& font);

// The widest form of a text that fits maxWidth: the longest prefix followed by "...", keeping one
// framing space on either side. A text that fits, or a width <= 0, is returned unchanged.
juce::String fitTextWithEllipsis (const juce::String& text, const juce::Font& font, float maxWidth);

// The interface's one button: a rounded bar whose fill eases towards a hover colour over 250 ms.
// Its colours come from the component properties "role" and "modeIndex" (role look) or from the
// plain look; "isPresetDisplay" shortens a disabled role-look text with an ellipsis, and
// "menuHoverLock" keeps the hover level while the button's menu is open. A right-button press goes
// to onRightMouseDown and never clicks.
class BarButton : public juce::Button,
                  public juce::Timer,
                  public FinishableAnimation
{
public:
    BarButton (const juce::String& buttonName, const juce::Font& textFont);
    ~BarButton() override;

    void setText (const juce::String& newText);
    void setFont (const juce::Font& newFont);
    // Shows the new text at once; only a disabled role-look button draws the cross-fade.
    void setTextAnimated (const juce::String& newText);

    void setCornerRadius (float radius);
    void setCornerRadii (float topLeft, float topRight, float bottomLeft, float bottomRight);

    // Eases the hover level to target (clamped to 0..1) over 250 ms; at the target already and
    // with nothing fading, there is nothing to do.
    void animateLevelTo (float target);
    // The hover level at its target and the text cross-fade done, at once.
    void finishAnimation() override;
    void setHighlighted (bool shouldBeHighlighted);

    bool isHighlighted() const noexcept                  { return highlighted; }
    float getLevel() const noexcept                      { return level; }
    float getCrossFade() const noexcept                  { return crossFade; }
    bool isCrossFadeActive() const noexcept              { return crossFadeActive; }
    const juce::String& getPreviousText() const noexcept { return previousText; }
    const juce::Font& getFont() const noexcept           { return font; }
    const TavUI::CornerRadii& getCornerRadii() const noexcept { return cornerRadii; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    // Never consumes a key, so Return reaches the dialog around the button.
    bool keyPressed (const juce::KeyPress& key) override;
    void timerCallback() override;

    std::function<void (const juce::MouseEvent&)> onRightMouseDown;
    bool brightText = false;
    bool roleStyle = false;
    bool accentHover = false;
    juce::Justification justification { juce::Justification::centred };
    int textInset = 0; // pixels on each side

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    struct Look
    {
        juce::Colour fill;
        juce::Colour text;
    };

    juce::Rectangle<int> textArea() const noexcept;
    Look plainLook() const;
    Look roleLook() const;
    void paintDisabledRoleText (juce::Graphics& g, juce::Rectangle<int> area) const;

    juce::Font font;
    bool highlighted = false;
    bool rightPressActive = false;
    TavUI::CornerRadii cornerRadii { 6.0f, 6.0f, 6.0f, 6.0f };

    float level = 0.0f;
    float levelStart = 0.0f;
    float levelTarget = 0.0f;
    juce::uint32 levelStartTime = 0;

    juce::String previousText;
    juce::String pendingText;
    float crossFade = 1.0f;
    juce::uint32 crossFadeStartTime = 0;
    bool crossFadeActive = false;

    TavUI::CachedOutline outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};
