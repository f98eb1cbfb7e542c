#include "DefaultLookAndFeelScope.h"

namespace
{
struct ScopeState
{
    int count = 0;
    juce::WeakReference<juce::LookAndFeel> previousDefault;
};

ScopeState& scopeState()
{
    static ScopeState state;
    return state;
}

void setDefaultLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel);
    // Typefaces already resolved through the old default are cached by name; forget them.
    juce::Typeface::clearTypefaceCache();
}
}

// A plug-in wrapper may build and delete the editor on the host's thread while it holds the
// message manager's lock (JUCE's VST3 wrapper on Linux does).
DefaultLookAndFeelScope::DefaultLookAndFeelScope()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& state = scopeState();

    if (state.count++ == 0)
    {
        state.previousDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
        setDefaultLookAndFeel (&globalLookAndFeel());
    }
}

DefaultLookAndFeelScope::~DefaultLookAndFeelScope()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& state = scopeState();

    if (--state.count == 0)
    {
        // A previous default that has been deleted meanwhile gives JUCE's own back.
        setDefaultLookAndFeel (state.previousDefault.get());
        state.previousDefault = nullptr;
    }
}

int DefaultLookAndFeelScope::activeScopes() noexcept
{
    return scopeState().count;
}

TavGlobalLNF& DefaultLookAndFeelScope::globalLookAndFeel()
{
    static TavGlobalLNF lookAndFeel;
    return lookAndFeel;
}
