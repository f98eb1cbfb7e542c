#pragma once

#include <functional>

// What JUCE's own X connection sends to the server.
namespace jucesXRequests
{
// How many requests the action sends on JUCE's connection.
unsigned long sentBy (const std::function<void()>& action);

// Xlib's bare question for a window's attributes on JUCE's connection: the least that asking
// whether a window is shown can cost. A window the server does not know fails it (BadWindow).
void askWindowAttributes (void* nativeWindow);

// Requests that fail as JUCE's do when a host's window goes under them; each returns once the
// server has answered. Drawing on a window the server does not know fails (BadDrawable), and so
// does freeing the graphics context that made (BadGC).
void drawOn (void* nativeWindow);

// Focusing a window that is not viewable fails (BadMatch).
void focus (void* nativeWindow);

// Swaps in an error handler of its own around a request that fails otherwise (BadAtom), as
// JUCE's own check of shared memory does around XShmAttach, and puts the old one back; true when
// its handler got that error.
bool trapAsJuceDoes();
} // namespace jucesXRequests
