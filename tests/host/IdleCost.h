#pragma once

#include <juce_core/juce_core.h>

// Prints what a host process costs while one KORVA instance sits idle in it: the wake-ups a second
// of each of its threads and its CPU time, with no instance, with one whose window was never
// opened, with its window open, hidden, and unmapped behind JUCE's back; then how long opening and
// closing the window takes. A measurement, not a test: it prints figures and judges none of them.
int measureIdleCost (const juce::File& bundle);
