/*
 * Tags controls with their parameter's index under the AAX wrapper type, and checks whether an
 * index still names an automatable parameter of the processor.
 */
#include "ParameterTag.h"

namespace tavAaxAutomation
{
// Stored in each tagged component's property set; findParameterAt reads the same identifier.
const juce::Identifier parameterProperty { "tavAaxAutomationParameter" };

void tagParameterControl (juce::Component& component, juce::AudioProcessorValueTreeState& state,
                          const juce::String& parameterId)
{
    if (state.processor.wrapperType != juce::AudioProcessor::wrapperType_AAX)
        return;

    // Removed before setting, so retagging with an unknown or non-automatable ID clears an older
    // index.
    component.getProperties().remove (parameterProperty);

    if (auto* parameter = state.getParameter (parameterId); parameter != nullptr && parameter->isAutomatable())
        component.getProperties().set (parameterProperty, parameter->getParameterIndex());
}

bool isAutomatableParameterIndex (const juce::AudioProcessor& processor, int index)
{
    const auto& parameters = processor.getParameters();

    // Rejects negative indexes and those at or past the end of the list, for example -1 or the
    // list's size.
    if (! juce::isPositiveAndBelow (index, parameters.size()))
        return false;

    const auto* parameter = parameters[index];
    return parameter != nullptr && parameter->isAutomatable();
}
} // namespace tavAaxAutomation
