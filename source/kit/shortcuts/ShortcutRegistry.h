#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

// Shares the keyboard-shortcut flag between the open instances of one product and plug-in format
// in the process: a toggle in one editor is stored into every other subscriber's flag word, and
// that subscriber's callback runs. Message thread only.
namespace tavUiShortcuts
{
// One subscriber's entry; an editor owns one for its whole life.
struct Subscription
{
    Subscription() = default;
    ~Subscription();

    std::atomic<int>* target = nullptr;   // the subscriber's flag word; null while not subscribed
    juce::String key;                     // shared-setting key
    int group = 0;                        // the subscriber's plug-in wrapper type
    std::function<void()> callback;       // runs after another instance changed the flag

    JUCE_DECLARE_NON_COPYABLE (Subscription)
};

class Registry
{
public:
    // Built on first use, destroyed at process exit.
    static Registry& instance();

    // False once the process has destroyed it at exit.
    static bool exists() noexcept;

    void add (Subscription& subscription);
    void remove (Subscription& subscription);

    // Every other subscriber with the same key and group takes the value (with the known bit)
    // and is called back; the sender is not.
    void broadcastShortcutFlag (const std::atomic<int>& senderTarget, const juce::String& key, int group, bool enabled);

private:
    Registry();
    ~Registry();

    juce::ListenerList<Subscription> subscriptions;

    JUCE_DECLARE_NON_COPYABLE (Registry)
};

// A standalone application (group 6) never subscribes and the callback is dropped.
void subscribeShortcutFlag (Subscription& subscription, std::atomic<int>& target, const juce::String& key,
                            int group, std::function<void()> callback);
void unsubscribeShortcutFlag (Subscription& subscription);

// For an editor's constructor: a valid settings file overrides the flag word, then the editor
// subscribes under the product's key and its processor's wrapper type.
void bindShortcutFlag (std::atomic<int>& flagWord, int wrapperType, Subscription& subscription,
                       std::function<void()> callback);
// A SHORTCUTS click: flips the flag, writes the settings file and, unless standalone, hands the
// new value to the other instances of the same format, also when the file could not be written.
// Returns the new value.
bool toggleShortcutFlag (std::atomic<int>& flagWord, int wrapperType);
} // namespace tavUiShortcuts
