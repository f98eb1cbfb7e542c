#include "StateTrees.h"

#include "StateFormat.h"
#include "../OutsideXml.h"
#include "../ParameterIds.h"
#include "../SidechainScaleMigration.h"
#include "../ValueTexts.h"

#include <cstring>

namespace StateTrees
{
namespace
{
// Our states nest two levels; a tree far deeper would overflow the stack of the code that
// copies, compares and frees it, which recurses once per level.
constexpr int maxStateDepth = 32;

bool isParamWithId (const juce::ValueTree& child, const juce::String& id)
{
    using namespace StateFormat;
    return child.hasType (paramType) && child.getProperty (idProperty).toString() == id;
}

void resetElementsToDefaults (juce::ValueTree tree, juce::AudioProcessorValueTreeState& state)
{
    using namespace StateFormat;
    for (auto child : tree)
    {
        if (child.hasType (paramType))
            if (auto* parameter = state.getParameter (child.getProperty (idProperty).toString()))
                child.setProperty (valueProperty, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);

        resetElementsToDefaults (child, state);
    }
}
} // namespace

void migrateSidechainFilterScale (juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    // Values are read as typed text is, so one that is no number counts as 0.
    SidechainScaleMigration::migrateSwitches (
        tree, [] (const juce::String& text) { return std::optional<double> (ValueTexts::parseParameterText (text)); },
        SidechainScaleMigration::SwitchChildren::everyParam);
}

juce::ValueTree firstChildWithId (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (child.getProperty (StateFormat::idProperty).toString() == id)
            return child;

    return {};
}

void stripSlotIndependentState (juce::ValueTree& tree)
{
    tree.removeProperty (StateFormat::isStateAProperty, nullptr);
    removeParamElement (tree, ParameterIds::bypass);
}

void removeParamElement (juce::ValueTree& tree, const juce::String& id)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (isParamWithId (tree.getChild (i), id))
            tree.removeChild (i, nullptr);
}

bool copyParamElement (const juce::ValueTree& source, juce::ValueTree& target, const juce::String& id)
{
    removeParamElement (target, id);

    for (const auto& child : source)
    {
        if (isParamWithId (child, id))
        {
            target.appendChild (child.createCopy(), nullptr);
            return true;
        }
    }

    return false;
}

void resetTreeToDefaults (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& state)
{
    resetElementsToDefaults (tree, state);
}

void replaceLiveState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    state.replaceState (tree);

    // The state sets a parameter only when its real value changes, and a switch keeps the raw value
    // a host gave it (0.214 is off), so a stored 0 would leave it reporting 0.214.
    for (auto* parameter : state.processor.getParameters())
        if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
            if (const auto stored = toggle->get() ? 1.0f : 0.0f; parameter->getValue() != stored)
                parameter->setValueNotifyingHost (stored);
}

bool serialiseStateTree (const juce::ValueTree& tree, juce::MemoryBlock& blob)
{
    blob.reset();

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    return ! blob.isEmpty();
}

std::unique_ptr<juce::XmlElement> xmlFromBinary (const void* data, size_t sizeInBytes)
{
    constexpr size_t headerSize = 8;
    constexpr juce::uint32 binaryXmlMagic = 0x21324356;

    if (data == nullptr || sizeInBytes <= headerSize || sizeInBytes > (size_t) std::numeric_limits<int>::max())
        return {};

    const auto* bytes = static_cast<const char*> (data);
    const auto textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (juce::ByteOrder::littleEndianInt (bytes) != binaryXmlMagic || textLength <= 0)
        return {};

    // As JUCE reads it: the stated length, cut short by the block's end or a NUL.
    const auto* text = bytes + headerSize;
    const auto available = juce::jmin (sizeInBytes - headerSize, (size_t) textLength);
    const auto* nul = static_cast<const char*> (std::memchr (text, 0, available));

    return OutsideXml::parse (text, nul != nullptr ? (size_t) (nul - text) : available, maxStateDepth);
}

juce::ValueTree parseStateBlob (const juce::MemoryBlock& blob)
{
    if (auto xml = xmlFromBinary (blob.getData(), blob.getSize()))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

juce::ValueTree parseStateBlobOfType (const juce::MemoryBlock& blob, const juce::Identifier& type)
{
    auto tree = parseStateBlob (blob);
    return tree.isValid() && tree.hasType (type) ? tree : juce::ValueTree();
}
} // namespace StateTrees
