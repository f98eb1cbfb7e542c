/*
 * Builds the per-product properties file for the interface size and reads or writes its single
 * percent value, opening a fresh PropertiesFile for each call.
 */
#include "RescaleSettings.h"

#include "processor/MakerFolder.h"

namespace tavRescale
{
namespace
{
constexpr const char* percentKey = "percent";

juce::PropertiesFile openSettings (const juce::String& settingsName)
{
    // The explicit file is the one read and written; the options supply its XML format and saving
    // behaviour.
    return juce::PropertiesFile (rescaleSettingsFile (settingsName), rescaleSettingsOptions (settingsName));
}
} // namespace

juce::PropertiesFile::Options rescaleSettingsOptions (const juce::String& settingsName)
{
    juce::PropertiesFile::Options options;
    options.applicationName = settingsName;
    options.filenameSuffix = "settings";
    options.folderName = "Tavrix";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    return options;
}

juce::File rescaleSettingsFile (const juce::String& settingsName)
{
    const auto folder = makerFolder();

    // An empty folder means there is nowhere to keep settings, and the empty File is passed on to
    // the caller.
    if (folder == juce::File())
        return {};

    return folder.getChildFile (settingsName + ".settings");
}

int readStoredPercent (const juce::String& settingsName)
{
    // 0 stands for nothing stored; SizeLogic's validPercent turns it into 100.
    return openSettings (settingsName).getIntValue (percentKey, 0);
}

void storePercent (const juce::String& settingsName, int percent)
{
    auto settings = openSettings (settingsName);
    settings.setValue (percentKey, percent);
    // Written here rather than left to the 3000 ms save delay.
    settings.saveIfNeeded();
}
} // namespace tavRescale
