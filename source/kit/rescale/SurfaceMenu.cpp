/*
 * Builds the interface-size menu: one clickable Row per percentage, stacked in a fixed-width
 * rounded panel. The panel is shown inside a CallOutBox that closes through the owning Surface on
 * Escape or on a click outside it. Each row passes its percentage to the onPick callback given at
 * construction. hasRows lets a caller check, by the rows' names, whether an existing menu already
 * lists the same percentages.
 */
#include "Surface.h"

namespace tavRescale
{
namespace
{
constexpr int menuWidth = 80;
constexpr int rowHeight = 32;
constexpr int menuPadding = 4;
} // namespace

Surface::Menu::Menu (const std::vector<int>& percents, const juce::Font& fontForRows, std::function<void (int)> onPick)
{
    const auto numRows = (int) percents.size();

    for (int i = 0; i < numRows; ++i)
    {
        const auto percent = percents[(size_t) i];
        // The first row rounds its top and the last its bottom; a single-row menu rounds both.
        auto row = std::make_unique<Row> (percent, fontForRows, i == 0, i == numRows - 1);
        // percent is captured by value, so each row reports its own percentage.
        row->onClick = [onPick, percent] { onPick (percent); };
        addAndMakeVisible (*row);
        rows.push_back (std::move (row));
    }

    // setSize comes after the rows are added because the size change triggers resized, which lays
    // them out. Three rows give 80 x (3 * 32 + 2 * 4) = 80 x 104.
    setSize (menuWidth, numRows * rowHeight + 2 * menuPadding);
}

bool Surface::Menu::hasRows (const std::vector<int>& percents) const
{
    if (percents.size() != rows.size())
        return false;

    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->getName() != juce::String (percents[i]) + "%")
            return false;

    return true;
}

void Surface::Menu::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff383838));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 12.0f);
}

void Surface::Menu::resized()
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, menuPadding + rowHeight * (int) i, menuWidth, rowHeight);
}

//==============================================================================
Surface::MenuBox::MenuBox (Menu& menuToShow, juce::Rectangle<int> areaToPointTo, juce::Component& parent, Surface& owner)
    : juce::CallOutBox (menuToShow, areaToPointTo, &parent),
      surface (owner)
{
    // Keyboard focus while modal, so Escape reaches the box.
    setWantsKeyboardFocus (true);
}

bool Surface::MenuBox::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false and pass on.
    if (key != juce::KeyPress::escapeKey)
        return false;

    surface.closeSizeMenu();
    return true;
}

void Surface::MenuBox::inputAttemptWhenModal()
{
    // A click outside the box while it is modal closes the menu the same way Escape does.
    surface.closeSizeMenu();
}
} // namespace tavRescale
