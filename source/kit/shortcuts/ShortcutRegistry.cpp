/*
 * Keeps one process-wide list of Subscriptions so that a shortcut toggle in one editor reaches the
 * others with the same key and wrapper type. bindShortcutFlag reads the settings file, then
 * subscribes. toggleShortcutFlag flips, writes and broadcasts. A Subscription removes itself in
 * its destructor; registryDestroyed lets removals during static destruction skip the registry that
 * is already gone.
 */
#include "ShortcutRegistry.h"

#include "ShortcutFlagFile.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavUiShortcuts
{
namespace
{
// A plain static flag, set by the registry's destructor.
std::atomic<bool> registryDestroyed { false };
} // namespace

Subscription::~Subscription()
{
    // Takes the entry out before it can dangle in the list.
    unsubscribeShortcutFlag (*this);
}

Registry& Registry::instance()
{
    static Registry registry;
    return registry;
}

bool Registry::exists() noexcept
{
    return ! registryDestroyed.load();
}

Registry::Registry() = default;

Registry::~Registry()
{
    registryDestroyed.store (true);
}

void Registry::add (Subscription& subscription)
{
    subscriptions.add (&subscription);
}

void Registry::remove (Subscription& subscription)
{
    subscriptions.remove (&subscription);
}

void Registry::broadcastShortcutFlag (const std::atomic<int>& senderTarget, const juce::String& key, int group, bool enabled)
{
    subscriptions.call ([&] (Subscription& subscription)
    {
        // Skips unsubscribed entries, the sender itself, and other groups or keys.
        if (subscription.target == nullptr || subscription.target == &senderTarget
            || subscription.group != group || subscription.key != key)
            return;

        subscription.target->store ((enabled ? enabledBit : 0) | knownBit);

        // A copy, so that a callback that ends its own subscription does not destroy itself.
        if (auto callback = subscription.callback)
            callback();
    });
}

void subscribeShortcutFlag (Subscription& subscription, std::atomic<int>& target, const juce::String& key,
                            int group, std::function<void()> callback)
{
    // A standalone instance never joins, so its flag stays its own.
    if (group == juce::AudioProcessor::wrapperType_Standalone)
        return;

    subscription.key = key;
    subscription.group = group;
    subscription.callback = std::move (callback);
    subscription.target = &target;
    Registry::instance().add (subscription);
}

void unsubscribeShortcutFlag (Subscription& subscription)
{
    // Unsubscribing twice, or without ever subscribing, does nothing.
    if (subscription.target == nullptr)
        return;

    if (Registry::exists())
        Registry::instance().remove (subscription);

    subscription.target = nullptr;
    subscription.callback = nullptr;
}

void bindShortcutFlag (std::atomic<int>& flagWord, int wrapperType, Subscription& subscription,
                       std::function<void()> callback)
{
    readShortcutFlag (flagWord, productKey);
    subscribeShortcutFlag (subscription, flagWord, productKey, wrapperType, std::move (callback));
}

bool toggleShortcutFlag (std::atomic<int>& flagWord, int wrapperType)
{
    // The new value is the inverse of the enabled bit: a word of 3 (enabled and known) gives
    // false.
    const auto enabled = (flagWord.load() & enabledBit) == 0;
    // The write result is ignored, so the broadcast happens even when the file cannot be written.
    writeShortcutFlag (flagWord, shortcutFlagFile (productKey), enabled);

    if (wrapperType != juce::AudioProcessor::wrapperType_Standalone)
        Registry::instance().broadcastShortcutFlag (flagWord, productKey, wrapperType, enabled);

    return enabled;
}
} // namespace tavUiShortcuts
