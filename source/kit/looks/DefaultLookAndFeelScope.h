#pragma once

#include "TavGlobalLNF.h"

// JUCE resolves a font that carries no typeface only through its default look-and-feel, never
// through the one set on a component. While at least one scope exists (each editor holds one),
// a process-wide TavGlobalLNF is JUCE's default, so such fonts draw in Montserrat Medium too.
// The previous default comes back when the last scope goes. Message thread, or a thread that
// holds the message manager's lock.
class DefaultLookAndFeelScope
{
public:
    DefaultLookAndFeelScope();
    ~DefaultLookAndFeelScope();

    static int activeScopes() noexcept;

    // The look-and-feel installed as JUCE's default; built on first use, lives until process exit.
    static TavGlobalLNF& globalLookAndFeel();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DefaultLookAndFeelScope)
};
