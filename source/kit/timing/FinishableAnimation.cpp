#include "FinishableAnimation.h"

#include <vector>

void finishAnimationsIn (juce::Component& root)
{
    // Finishing may delete the node itself: a dialog whose closing fade ends removes its host.
    const juce::Component::SafePointer<juce::Component> node (&root);

    if (auto* animation = dynamic_cast<FinishableAnimation*> (&root))
        animation->finishAnimation();

    if (node == nullptr)
        return;

    // Ending a fade-out deletes its proxy image, a sibling: the walk goes over a copy of the
    // children that notices one deleted meanwhile.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&root, true);

    if (node == nullptr)
        return;

    const std::vector<juce::Component::SafePointer<juce::Component>> children (root.getChildren().begin(),
                                                                              root.getChildren().end());
    for (const auto& child : children)
        if (auto* stillThere = child.getComponent())
            finishAnimationsIn (*stillThere);
}
