/*
 * Maps preset keys to files under a root folder holding "Factory" and "User", lists the keys that
 * lead back to their own files, and saves the parameter state as user presets. Construction takes
 * a root or derives one from the application-data folder, creates both subfolders, installs the
 * shipped presets once per process and then synchronises them. A save runs saveUserPreset, then
 * resolveUserPresetTarget, then writeUserPresetFile, then prepareUserPresetTarget. Each step
 * returns a PresetSaveResult, and any non-zero code ends the chain at once. Loading hands an
 * already resolved file to the preset reader.
 */
#include "PresetLibrary.h"

#include "FactoryPresetSync.h"
#include "PresetFileReader.h"
#include "PresetFolderFiles.h"
#include "../state/StateFormat.h"

#include "files/AtomicFileWrite.h"
#include "processor/MakerFolder.h"

namespace
{
using StateFormat::presetFileExtension;

// Several instances may be built at once; only the first of the process installs.
std::atomic<bool> factoryPresetsInstalled { false };

// For product "X" the root is "<maker folder>/X/Presets"; an empty maker folder gives an empty
// root.
juce::File defaultPresetRoot (const juce::String& productName)
{
    const auto maker = makerFolder();

    // Without an application-data folder there is no preset root, and every key is refused.
    if (maker == juce::File())
        return {};

    return maker.getChildFile (productName).getChildFile ("Presets");
}

// An empty root gives empty subfolders rather than children of an empty path, so the factory and
// user folders are empty whenever the root is.
juce::File childOrNone (const juce::File& folder, const char* name)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (name);
}

// Applied to normalised ids. It refuses an empty key, a folder such as "User/", any "..", even
// inside a name like "a..b", any ':', and text that the host state's XML could not store.
bool isRefusedKey (const juce::String& key)
{
    return key.isEmpty() || key.endsWithChar ('/') || key.contains ("..") || key.containsChar (':') || ! xmlCanCarry (key);
}

PresetSaveResult failure (int code, const char* message)
{
    return { code, message };
}
} // namespace

//==============================================================================
PresetLibrary::PresetLibrary (juce::AudioProcessorValueTreeState& state, const juce::String& product)
    : PresetLibrary (state, product, defaultPresetRoot (product))
{
}

// Order matters: the folders exist before installation writes into factoryFolder, and installation
// runs before the synchronisation that repairs what it leaves.
PresetLibrary::PresetLibrary (juce::AudioProcessorValueTreeState& state, const juce::String& product,
                              const juce::File& presetRoot)
    : parameterState (state),
      productName (product),
      rootFolder (presetRoot),
      factoryFolder (childOrNone (presetRoot, "Factory")),
      userFolder (childOrNone (presetRoot, "User"))
{
    // Failures here show up later: the synchronisation records its own.
    factoryFolder.createDirectory();
    userFolder.createDirectory();

    installFactoryPresetsOncePerProcess();
    FactoryPresetSync::syncShippedPresets (rootFolder, shippedPresetList());
}

void PresetLibrary::installFactoryPresetsOncePerProcess() const
{
    // Checked before the flag is taken, so an instance without a root does not use up the
    // once-per-process installation.
    if (rootFolder == juce::File())
        return;

    // compare_exchange_strong turns the flag from false to true for exactly one caller; every
    // later instance, on any thread, finds true and returns.
    bool expected = false;

    if (! factoryPresetsInstalled.compare_exchange_strong (expected, true))
        return;

    // "Default" is always brought to the shipped state; the others only where missing. The
    // synchronisation that follows repairs whatever this leaves.
    for (const auto& preset : shippedPresetList())
    {
        // Compared by address within the returned list, so only the first shipped entry counts as
        // the default.
        const auto isDefault = &preset == &shippedPresetList().front();
        FactoryPresetSync::installFactoryPreset (preset.embeddedFileName,
                                                 factoryFolder.getChildFile (preset.embeddedFileName),
                                                 isDefault);
    }
}

const std::vector<EmbeddedPresets::ShippedPreset>& PresetLibrary::shippedPresetList()
{
    return EmbeddedPresets::shippedPresetList();
}

//==============================================================================
juce::StringArray PresetLibrary::listPresets() const
{
    juce::StringArray keys;

    // Without a root folder on disk the list is empty.
    if (! rootFolder.isDirectory())
        return keys;

    // A symbolic link that loops back into the tree ends there.
    for (const auto& file : PresetFolderFiles::find (rootFolder, true))
    {
        // Separators become '/' on every platform, so "Factory\Lead.tav" reads as
        // "Factory/Lead.tav".
        const auto relative = file.getRelativePathFrom (rootFolder).replaceCharacter ('\\', '/');

        if (! relative.endsWith (presetFileExtension))
            continue;

        // Listed only when its key loads this very file: a key the loader refuses, reads otherwise
        // ("Lead .tav", "Twice.tav.tav") or takes to the user preset of the same bare name would load
        // another file or none.
        const auto key = relative.dropLastCharacters (juce::String (presetFileExtension).length());

        // For example, "User/Lead.tav" gives the key "User/Lead", which resolves to the same path
        // and is listed. A "Lead.tav" at the root gives "Lead", which resolves to "User/Lead.tav"
        // when that file exists, so the root file is left out.
        if (resolvePresetFile (key).getFullPathName() == file.getFullPathName())
            keys.add (key);
    }

    keys.sort (true);
    return keys;
}

// Normalises before the refusal test, so "\User\Lead.tav" is read as "User/Lead". A bare id such
// as "Lead" prefers "User/Lead.tav" when it exists and otherwise falls back to "<root>/Lead.tav".
// The final child test turns any path that still escapes the root into an empty File.
juce::File PresetLibrary::resolvePresetFile (const juce::String& key) const
{
    const auto id = normalisePresetId (key.replaceCharacter ('\\', '/'));

    if (isRefusedKey (id))
        return {};

    auto file = rootFolder.getChildFile (id + presetFileExtension);

    // A bare name means the user preset of that name where there is one.
    if (! id.containsChar ('/'))
        if (const auto userFile = userFolder.getChildFile (id + presetFileExtension); userFile.existsAsFile())
            file = userFile;

    return file.isAChildOf (rootFolder) ? file : juce::File();
}

bool PresetLibrary::loadPresetFile (const juce::File& presetFile)
{
    return PresetFileReader::loadInto (presetFile, parameterState);
}

//==============================================================================
PresetSaveResult PresetLibrary::saveUserPreset (const juce::String& typedName, juce::String& savedKey)
{
    // Cleared first, so a failed save never leaves an earlier key in the caller's variable.
    savedKey.clear();

    juce::String error;
    const auto name = sanitisePresetName (typedName, error);

    // sanitisePresetName may fail without setting an error text; a generic message is used then.
    if (name.isEmpty())
        return { PresetSaveResult::invalidName, error.isNotEmpty() ? error : "Preset name is invalid." };

    const auto key = "User/" + name;
    auto result = resolveUserPresetTarget (key);

    // The key is reported only when the file was written and was found on disk afterwards.
    if (result.wasSaved())
        savedKey = key;

    return result;
}

// Accepts a bare name or a path that starts with "User/" in any letter case; any other prefix is
// refused before a file is touched. The target must also lie inside userFolder, so
// "User/../Factory/x" fails the ".." test as well as the child test.
PresetSaveResult PresetLibrary::resolveUserPresetTarget (const juce::String& key)
{
    auto id = normalisePresetId (key);

    if (! id.containsChar ('/'))
        id = "User/" + id;

    if (! id.startsWithIgnoreCase ("User/"))
        return failure (PresetSaveResult::invalidName, "Preset must live under User/.");

    if (isRefusedKey (id))
        return failure (PresetSaveResult::invalidName, "Preset path contains invalid characters.");

    const auto target = rootFolder.getChildFile (id + presetFileExtension);

    // An empty path here means the root itself is empty.
    if (target.getFullPathName().isEmpty() || ! target.isAChildOf (userFolder))
        return failure (PresetSaveResult::invalidName, "Resolved user preset path is invalid.");

    if (auto written = writeUserPresetFile (target); ! written.wasSaved())
        return written;

    // Checked again after a reported success, so a write that left no file still counts as a
    // failure.
    if (! target.existsAsFile())
        return failure (PresetSaveResult::replaceFailed, "We couldn't save your preset. Please try again.");

    return {};
}

PresetSaveResult PresetLibrary::prepareUserPresetTarget (const juce::File& target) const
{
    const auto parent = target.getParentDirectory();

    // createDirectory also creates missing intermediate folders, so nested keys such as
    // "User/Bass/Deep" work.
    if (! parent.isDirectory() && ! parent.createDirectory().wasOk())
        return failure (PresetSaveResult::folderCreationFailed, "Failed to create preset parent directory.");

    // Write access is tested on the file when it is replaced, and on its folder when it is
    // created.
    const auto& accessed = target.existsAsFile() ? target : parent;

    if (! accessed.hasWriteAccess())
        return failure (PresetSaveResult::writeAccessDenied, "Write access denied for preset target.");

    return {};
}

PresetSaveResult PresetLibrary::writeUserPresetFile (const juce::File& target)
{
    if (auto prepared = prepareUserPresetTarget (target); ! prepared.wasSaved())
        return prepared;

    // Only a copy is changed. The file gets the current filter version and loses the isStateA
    // property, while the live state keeps both as they are.
    auto state = parameterState.copyState();
    state.setProperty (StateFormat::filterVersionProperty, StateFormat::filterVersion, nullptr);
    state.removeProperty (StateFormat::isStateAProperty, nullptr);

    const auto xml = state.createXml();

    if (xml == nullptr)
        return failure (PresetSaveResult::serialisationFailed, "Could not serialise preset state.");

    juce::MemoryOutputStream text;
    xml->writeTo (text, {});

    // AtomicFileWrite writes a temporary file and swaps it in. Each outcome maps to its own code;
    // replaceFailed breaks to the final return, which also covers any outcome this switch does not
    // list.
    switch (AtomicFileWrite::write (target, text.getData(), text.getDataSize()))
    {
        case AtomicFileWrite::Outcome::written:
            return {};
        case AtomicFileWrite::Outcome::openFailed:
            return failure (PresetSaveResult::temporaryOpenFailed, "Failed to open temporary preset file.");
        case AtomicFileWrite::Outcome::writeFailed:
            return failure (PresetSaveResult::temporaryWriteFailed, "Failed while writing temporary preset file.");
        case AtomicFileWrite::Outcome::replaceFailed:
            break;
    }

    return failure (PresetSaveResult::replaceFailed, "Failed to replace preset target with temporary file.");
}
