/*
 * Builds the title, message and button texts of every preset dialog as plain values. Functions
 * with no confirm-and-cancel choice leave the cancel text empty, which gives a single button, and
 * overwrite and confirmDelete put the given name in quotes.
 */
#include "PresetDialogs.h"

namespace PresetDialogs
{
namespace
{
// Shared by presetNotSaved and saveFailed, which differ only in their titles.
const juce::String couldNotSave { "We couldn't save your preset. Please try again." };
const juce::String deleteTitle { "Delete Preset" };
} // namespace

// The empty fourth field is the cancel text, so this dialog shows OK alone.
PresetDialogText invalidName()
{
    return { "Invalid Name", "This preset name can't be used. Please choose another name.", "OK", {} };
}

PresetDialogText overwrite (const juce::String& name)
{
    return { "Overwrite Preset", "\"" + name + "\" already exists. Overwrite it?", "OVERWRITE", "CANCEL" };
}

PresetDialogText presetNotSaved()
{
    return { "Preset not saved", couldNotSave, "OK", {} };
}

PresetDialogText saveFailed()
{
    return { "Save Failed", couldNotSave, "OK", {} };
}

PresetDialogText nothingSelected()
{
    return { deleteTitle, "No preset selected. Select a preset to delete.", "OK", {} };
}

PresetDialogText factoryNotDeletable()
{
    return { deleteTitle, "Factory presets cannot be deleted.", "OK", {} };
}

PresetDialogText confirmDelete (const juce::String& displayName)
{
    // The line break keeps the quoted name on a line of its own.
    return { deleteTitle, "Are you sure you want to permanently delete\n\"" + displayName + "\"?", "Delete", "Cancel" };
}

PresetDialogText deleteFailed()
{
    return { deleteTitle, "We couldn't delete this preset. Please try again.", "OK", {} };
}

PresetDialogText presetNotLoaded()
{
    return { "Preset not loaded", "We couldn't load this preset. Please try again.", "OK", {} };
}
} // namespace PresetDialogs
