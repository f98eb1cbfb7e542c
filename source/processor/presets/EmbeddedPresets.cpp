/*
 * Finds the factory presets compiled into the binary and lists the eleven that ship, each paired
 * with its "Factory/" target path. findByFileName first tries the name as a resource name. Failing
 * that, it matches the name, case ignored, against the original file names and fetches the
 * matching entry through findResource.
 */
#include "EmbeddedPresets.h"

#include "../state/StateFormat.h"

#include <BinaryData.h>

#include <cwctype>

namespace EmbeddedPresets
{
Data findResource (const juce::String& resourceName)
{
    int size = 0;
    const auto* bytes = BinaryData::getNamedResource (resourceName.toRawUTF8(), size);

    // A null pointer or a size below one gives an empty Data, whose isValid() is false, so callers
    // need only that one check.
    if (bytes == nullptr || size < 1)
        return {};

    return { bytes, (size_t) size };
}

const std::vector<ShippedPreset>& shippedPresetList()
{
    // The lambda runs once, on the first call, and every later call returns the same list.
    static const std::vector<ShippedPreset> list = []
    {
        std::vector<ShippedPreset> presets;

        for (const auto* name : { "Default", "Drum Parallel", "Large Kick", "Overhead Heaven", "Pump That Room",
                                  "That Bass Juice", "Vintage Bass Tone", "Vintage Overheads", "Vintage Snare",
                                  "Vintage Vox", "Vox Push" })
        {
            const auto fileName = juce::String (name) + StateFormat::presetFileExtension;
            presets.push_back ({ fileName, "Factory/" + fileName });
        }

        return presets;
    }();

    return list;
}

juce::String embeddedResourceName (const juce::String& fileName)
{
    juce::String name;

    for (auto c : fileName)
        name << (std::iswalnum ((wint_t) c) ? c : juce::juce_wchar ('_'));

    // A leading digit is kept but prefixed, so "7 Band.tav" gives "_7_Band_tav".
    if (name.isNotEmpty() && name[0] >= '0' && name[0] <= '9')
        name = "_" + name;

    return name;
}

Data findByFileName (const juce::String& fileName)
{
    if (const auto direct = findResource (fileName); direct.isValid())
        return direct;

    // The two tables run in parallel: the i-th original file name belongs to the i-th resource
    // name.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        if (fileName.equalsIgnoreCase (BinaryData::originalFilenames[i]))
            return findResource (BinaryData::namedResourceList[i]);

    return {};
}
} // namespace EmbeddedPresets
