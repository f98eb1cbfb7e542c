#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <typeinfo>
#include <vector>

// Counts the repaint requests that reach a component on the desktop: its own and those of every
// visible descendant pass up through its cached-image hook before they go to the window. Asks
// for repaints, not paints, so windows of other test programs that uncover ours do not count.
// The component owns the counter once attached.
class RepaintCounter final : public juce::CachedComponentImage
{
public:
    static RepaintCounter& attachTo (juce::Component& component)
    {
        auto* counter = new RepaintCounter (component);
        component.setCachedComponentImage (counter);
        return *counter;
    }

    void reset()                 { areas.clear(); }
    size_t count() const         { return areas.size(); }

    // Which components asked, for a failure message: the deepest visible one holding each area.
    juce::String describe() const
    {
        juce::StringArray names;

        for (const auto& area : areas)
        {
            auto* asker = &owner;

            for (auto* c = asker; c != nullptr;)
            {
                asker = c;
                c = nullptr;

                for (auto* child : asker->getChildren())
                    if (child->isVisible() && owner.getLocalArea (child, child->getLocalBounds()).contains (area))
                        c = child;
            }

            names.addIfNotAlreadyThere (juce::String (typeid (*asker).name()) + " '" + asker->getName() + "' "
                                        + area.toString());
        }

        return names.joinIntoString ("; ");
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override                           { areas.push_back (owner.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.push_back (area); return true; }
    void releaseResources() override {}

private:
    explicit RepaintCounter (juce::Component& c) : owner (c) {}

    juce::Component& owner;
    std::vector<juce::Rectangle<int>> areas;
};
