#pragma once

#include <functional>

// What JUCE's own X connection sends to the server.
namespace jucesXRequests
{
// How many requests the action sends on JUCE's connection.
unsigned long sentBy (const std::function<void()>& action);

// Xlib's bare question for a window's attributes on JUCE's connection: the least that asking
// whether a window is shown can cost.
void askWindowAttributes (void* nativeWindow);
} // namespace jucesXRequests
