/*
 * Compares the key code only, so held modifiers never change the result.
 */
#include "DevPanelKey.h"

bool isDevPanelKey (const juce::KeyPress& key) noexcept
{
    const auto code = key.getKeyCode();
    return code == 'g' || code == 'G';
}
