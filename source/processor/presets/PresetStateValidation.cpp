/*
 * Decides whether stored parameter trees can be used and brings accepted ones into line with the
 * live parameters. A value counts only when its whole text is a decimal number: its shape is
 * checked first and the text is then read in the C locale. So "1,5", "0x10", "inf" and "1e400"
 * never pass. validateStateXml checks the XML, canonicaliseParamTags fixes the tag case of the
 * children it accepted, and conformParameterTree rebuilds the tree with clamped, snapped values
 * and defaults for missing parameters.
 */
#include "PresetStateValidation.h"

#include "../state/StateFormat.h"

#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <set>
#include <sstream>

namespace
{
bool isDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

// Skips the digits at the position and returns how many there were.
int skipDigits (const juce::String& text, int& position)
{
    const auto start = position;

    // text[position] yields 0 at the end of the string, which is no digit, so the loop stops
    // there.
    while (isDigit (text[position]))
        ++position;

    return position - start;
}

// Accepts an optional sign, digits, an optional fraction and an optional exponent with at least
// one digit, and needs at least one mantissa digit. "5", ".5", "5." and "-1.5e-3" pass. ".", "e5"
// and "1e" fail, and so does "1.5x", because the final position check finds text left over.
bool hasDecimalNumberShape (const juce::String& text)
{
    int position = 0;

    if (text[position] == '+' || text[position] == '-')
        ++position;

    auto digits = skipDigits (text, position);

    if (text[position] == '.')
    {
        ++position;
        digits += skipDigits (text, position);
    }

    if (digits == 0)
        return false;

    if (text[position] == 'e' || text[position] == 'E')
    {
        ++position;

        if (text[position] == '+' || text[position] == '-')
            ++position;

        if (skipDigits (text, position) == 0)
            return false;
    }

    return position == text.length();
}

// Reads the whole text exactly, in the C locale whatever the host's. JUCE's own reader keeps
// only 18 digits and lets an exponent of ten or more digits wrap around to a small number.
double parseDouble (const juce::String& text)
{
    std::istringstream stream (text.toStdString());
    stream.imbue (std::locale::classic());

    double number = 0.0;
    // Any failure becomes infinity, which the finiteness test in isDecimalNumber then rejects.
    stream >> number;

    // The stream reports an overflow as a failure.
    return stream.fail() ? std::numeric_limits<double>::infinity() : number;
}

// Clamps in double before narrowing, so 1e300 becomes range.end instead of overflowing to an
// infinite float. The clamped value is then snapped by the range's own rule.
float snappedRealValue (const juce::RangedAudioParameter& parameter, double value)
{
    const auto& range = parameter.getNormalisableRange();
    const auto clamped = value < (double) range.start ? (double) range.start
                                                      : juce::jmin (value, (double) range.end);
    return range.snapToLegalValue ((float) clamped);
}
} // namespace

// White space around the number is trimmed. number is written whenever the shape passes, even when
// false is then returned for an infinite value.
bool isDecimalNumber (const juce::String& text, double& number)
{
    const auto trimmed = text.trim();

    if (! hasDecimalNumberShape (trimmed))
        return false;

    number = parseDouble (trimmed);
    return std::isfinite (number);
}

std::optional<double> decimalNumber (const juce::String& text)
{
    double number = 0.0;
    return isDecimalNumber (text, number) ? std::optional<double> (number) : std::nullopt;
}

// Fails on the first bad child, so one stray text node, nested element, unknown identifier or
// non-numeric value refuses the whole tree. Identifiers in extraIds may appear although they are
// not parameters of the state.
bool validateStateXml (const juce::XmlElement& root,
                       const juce::AudioProcessorValueTreeState& state,
                       const juce::StringArray& extraIds)
{
    using namespace StateFormat;
    if (! root.getTagName().equalsIgnoreCase (state.state.getType().toString()))
        return false;

    std::map<juce::String, double> seen;

    for (auto* child = root.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement() || ! child->getTagName().equalsIgnoreCase (paramType.toString()))
            return false;

        if (child->getFirstChildElement() != nullptr
            || ! child->hasAttribute (idProperty.toString()) || ! child->hasAttribute (valueProperty.toString()))
            return false;

        const auto id = child->getStringAttribute (idProperty.toString());

        if (id.isEmpty() || (state.getParameter (id) == nullptr && ! extraIds.contains (id)))
            return false;

        double number = 0.0;

        if (! isDecimalNumber (child->getStringAttribute (valueProperty.toString()), number))
            return false;

        // Keeps the first value of each identifier: "gain" twice with 0.5 and 0.5 passes, while
        // 0.5 and 0.6 fails.
        const auto [earlier, isFirst] = seen.emplace (id, number);

        if (! isFirst && earlier->second != number)
            return false;
    }

    // A root without children passes; conformParameterTree then adds every parameter at its
    // default.
    return true;
}

// ValueTree types are case-sensitive, so a child left as "param" would be copied by
// conformParameterTree as a foreign child: its value is never applied and the parameter falls back
// to its default.
void canonicaliseParamTags (juce::XmlElement& root)
{
    using namespace StateFormat;
    for (auto* child = root.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (paramType.toString()))
            child->setTagName (paramType);
}

float normaliseParameterValue (const juce::RangedAudioParameter& parameter, double value)
{
    return snappedRealValue (parameter, value);
}

// Matches the first child of any type whose id property equals the identifier; when there is none,
// a new PARAM child is appended at the end.
void setParamElementValue (juce::ValueTree& tree, const juce::String& id, double value)
{
    using namespace StateFormat;
    auto child = tree.getChildWithProperty (idProperty, id);

    if (! child.isValid())
    {
        child = juce::ValueTree (paramType);
        child.setProperty (idProperty, id, nullptr);
        tree.appendChild (child, nullptr);
    }

    child.setProperty (valueProperty, value, nullptr);
}

// Non-PARAM children are kept unchanged. Of the PARAM children, only the first one for each known,
// non-excluded identifier survives. A non-numeric value returns before tree is assigned, which is
// what leaves the tree unchanged on failure.
bool conformParameterTree (juce::ValueTree& tree,
                           const juce::AudioProcessorValueTreeState& state,
                           const juce::StringArray& excludedIds)
{
    using namespace StateFormat;
    if (! tree.isValid() || tree.getType() != state.state.getType())
        return false;

    // Kept children are copied into a fresh tree rather than the others removed from a copy, so a
    // tree of many repeated elements costs linear time, not quadratic.
    juce::ValueTree repaired (tree.getType());
    repaired.copyPropertiesFrom (tree, nullptr);
    std::set<juce::String> handled;

    for (const auto& original : tree)
    {
        if (original.getType() != paramType)
        {
            repaired.appendChild (original.createCopy(), nullptr);
            continue;
        }

        const auto id = original[idProperty].toString();
        auto* parameter = state.getParameter (id);

        // Later repeats are dropped even if their values differ; refusing conflicting repeats is
        // left to validateStateXml.
        if (parameter == nullptr || excludedIds.contains (id) || handled.count (id) > 0)
            continue;

        double number = 0.0;

        if (! isDecimalNumber (original[valueProperty].toString(), number))
            return false;

        auto child = original.createCopy();
        // For example, a stored 25 for a parameter ranged 0..10 is written back as 10.
        child.setProperty (valueProperty, (double) snappedRealValue (*parameter, number), nullptr);
        repaired.appendChild (child, nullptr);
        handled.insert (id);
    }

    // Adds each ranged parameter not yet handled, and leaves excluded ones out. getDefaultValue is
    // normalised, so it is limited to 0..1 and converted: a default of 0.25 on a range of 0..20
    // gives 5.
    for (auto* processorParameter : state.processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processorParameter);

        if (parameter == nullptr)
            continue;

        const auto id = parameter->getParameterID();

        if (excludedIds.contains (id) || handled.count (id) > 0)
            continue;

        const auto& range = parameter->getNormalisableRange();
        const auto defaultValue = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getDefaultValue()));
        setParamElementValue (repaired, id, (double) range.snapToLegalValue (defaultValue));
    }

    // Assigned only after every child passed.
    tree = repaired;
    return true;
}
