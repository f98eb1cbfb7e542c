#pragma once

#include "SizeLogic.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tavRescale
{
// Shows a fixed-size content (the real editor) through a uniform scale, with an "Interface size"
// button in the content's bottom-right corner that opens a size menu. It asks the host for new
// sizes through a callback, confirms them against the size the host really shows, remembers the
// user's choice in a settings file and shrinks the interface when it stops fitting the display.
//
// The content keeps its design size; when it resizes itself, that size becomes the design size.
class Surface : public juce::Component,
                public juce::Timer,
                public juce::ComponentListener
{
public:
    // The size menu's call-out box: no background, no border, JUCE's own typeface lookup.
    class MenuLook : public juce::LookAndFeel_V4
    {
    public:
        void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override {}
        int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }
    };

    // One percent of the size menu, named like "150%", with a hover fade and a selection marker.
    class Row : public juce::Button,
                private juce::Timer
    {
    public:
        Row (int percent, const juce::Font& font, bool roundTop, bool roundBottom);

        int getPercent() const noexcept        { return percent; }
        bool isSelected() const noexcept       { return selected; }
        void setSelected (bool shouldBeSelected);
        float getHoverLevel() const noexcept   { return hoverLevel; }

        void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;

    private:
        void rampHoverTo (float target);
        void timerCallback() override;

        const int percent;
        bool selected = false;
        const bool roundTop, roundBottom;
        const juce::Font font;
        float hoverLevel = 0.0f, hoverFrom = 0.0f, hoverTarget = 0.0f;
        juce::uint32 hoverStart = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Row)
    };

    // The rows on a rounded dark plate: 80 px wide, 32 px a row with 4 px above and below.
    class Menu : public juce::Component
    {
    public:
        Menu (const std::vector<int>& percents, const juce::Font& fontForRows, std::function<void (int percent)> onPick);

        // True when the rows are exactly these percents, in this order.
        bool hasRows (const std::vector<int>& percents) const;
        const std::vector<std::unique_ptr<Row>>& getRows() const noexcept { return rows; }

        void paint (juce::Graphics&) override;
        void resized() override;

    private:
        std::vector<std::unique_ptr<Row>> rows;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Menu)
    };

    // The call-out box around the menu; Escape and clicks elsewhere fade the menu out.
    class MenuBox : public juce::CallOutBox
    {
    public:
        MenuBox (Menu& menuToShow, juce::Rectangle<int> areaToPointTo, juce::Component& parent, Surface& owner);

        bool keyPressed (const juce::KeyPress&) override;
        void inputAttemptWhenModal() override;

    private:
        Surface& surface;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MenuBox)
    };

    // The "Interface size" corner button: two corner brackets, brighter while hovered, held or
    // while the menu is open. Only a press that started on it clicks it, so the click that
    // dismisses the open menu cannot reopen it.
    class ResizeButton : public juce::Button,
                         private juce::Timer
    {
    public:
        ResizeButton();

        void setMenuOpen (bool isOpen);
        bool isMenuOpen() const noexcept        { return menuOpen; }
        float getHighlightLevel() const noexcept { return level; }

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
        void buttonStateChanged() override;

    private:
        void updateHighlight();
        void timerCallback() override;

        juce::Path icon;
        bool pressStarted = false;
        bool menuOpen = false;
        float level = 0.0f, levelFrom = 0.0f, levelTarget = 0.0f;
        double levelStart = 0.0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResizeButton)
    };

    // Asks the host for a new outer size in pixels.
    using SizeCallback = std::function<void (int width, int height)>;

    // Takes the content over; name is the product's ("KORVA"), rowFont the menu rows' font.
    Surface (std::unique_ptr<juce::Component> content, const juce::String& name,
             const juce::Font& rowFont, SizeCallback sizeCallback);
    ~Surface() override;

    // Asks the host for the largest fitting allowed size not above the percent.
    void applyScalePercent (int percent, bool fromUser);
    bool percentFitsDisplay (int percent) const;
    // The percent the host shows now, 0 when it shows none of them or there is no host window.
    int hostSizePercent() const;

    void showSizeMenu();
    void closeSizeMenu();
    void closeSizeMenuNow();

    enum class MenuState { closed, fadingIn, open, fadingOut };
    MenuState getMenuState() const noexcept          { return menuState; }
    MenuBox* getMenuBox() const noexcept             { return menuBox.get(); }
    Menu* getMenu() const noexcept                   { return menu.get(); }
    ResizeButton& getResizeButton() noexcept         { return resizeButton; }
    juce::Component& getContent() const noexcept     { return *content; }
    const SizeLogic& getSizeLogic() const noexcept   { return sizeLogic; }
    const juce::String& getSettingsName() const noexcept { return settingsName; }
    juce::Point<int> getDesignSize() const noexcept  { return designSize; }

    void resized() override;
    void timerCallback() override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    static constexpr int idleIntervalMs = 200;
    static constexpr int fadeIntervalMs = 16;
    static constexpr double fadeMs = 250.0;

private:
    FitsDisplay fitsDisplay() const;
    void requestSize (int percent);
    void layoutContent();
    bool stepMenuFade();
    void buildSizeMenu (const std::vector<int>& percents);
    void pickFromMenu (int percent);
    void fadeSizeMenuTo (float target);
    void positionSizeMenu();

    MenuLook menuLook;
    std::unique_ptr<juce::Component> content;
    const juce::String settingsName;
    const juce::Font rowFont;
    const SizeCallback sizeCallback;
    ResizeButton resizeButton;
    SizeLogic sizeLogic;
    juce::Point<int> designSize;

    MenuState menuState = MenuState::closed;
    float fadeFrom = 0.0f, fadeTo = 0.0f;
    double fadeStart = 0.0;
    std::unique_ptr<Menu> menu;
    std::unique_ptr<MenuBox> menuBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Surface)
};
} // namespace tavRescale
