#pragma once

#include <juce_core/juce_core.h>

// The outcome of a user-preset save: code 0 on success, otherwise a failure code with a
// diagnostic message (the editor chooses its own texts by code).
struct PresetSaveResult
{
    enum Code
    {
        saved = 0,
        invalidName = 1,
        folderCreationFailed = 2,
        writeAccessDenied = 3,
        temporaryOpenFailed = 4,
        temporaryWriteFailed = 5,
        replaceFailed = 6,
        serialisationFailed = 7
    };

    int code = saved;
    juce::String message;

    bool wasSaved() const noexcept { return code == saved; }
};
