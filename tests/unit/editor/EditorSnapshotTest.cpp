#include "PresetEditorFixture.h"
#include "SnapshotComparison.h"

#include "kit/rescale/Editor.h"
#include "kit/rescale/RescaleSettings.h"
#include "processor/ParameterIds.h"
#include "../slots/SlotTestHelpers.h"

#ifndef KORVA_SNAPSHOT_REFERENCE_DIR
 #error "KORVA_SNAPSHOT_REFERENCE_DIR, the folder of the reference pictures, comes from the tests' CMakeLists.txt"
#endif

// Pictures of the window compared with the references in the repository
// (tests/unit/editor/snapshots). Each picture is also written into the build's snapshot folder, so
// that anyone can look at the interface without a host; a picture that differs leaves a
// "-diff.png" beside it. KORVA_UPDATE_SNAPSHOTS=1 rewrites the references from the pictures
// instead (see the README).
namespace
{
// The window is drawn by JUCE's software renderer with the embedded fonts, so one build on one
// machine draws it the same every time. Builds differ only in floating-point rounding, which
// moves the coverage of some anti-aliased edge and glyph pixels by a level: the gcc Release
// build's pictures equal the Debug build's, the clang sanitizer build's differ by at most 1
// level in 134 pixels. A control moved by two pixels changes hundreds of pixels by more than 2
// levels (even under the bypass dim or the open browser), a missing knob image thousands.
constexpr int channelTolerance = 2;
constexpr int allowedDifferingPixels = 16;

juce::File snapshotFolder()           { return juce::File (KORVA_SNAPSHOT_DIR); }
juce::File referenceFolder()          { return juce::File (KORVA_SNAPSHOT_REFERENCE_DIR); }

bool updatingReferences()
{
    return juce::SystemStats::getEnvironmentVariable ("KORVA_UPDATE_SNAPSHOTS", {}) == "1";
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

// Fades, hover levels and the call-outs' fade-ins settle within a second; the picture is taken
// once two in a row, 100 ms apart, are the same.
juce::Image settledPicture (juce::Component& window)
{
    auto previous = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    for (int attempt = 0; attempt < 50; ++attempt)
    {
        EditorFixture::pump (100);
        auto picture = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

        if (SnapshotComparison::compare (picture, previous, 0).differingPixels == 0)
            return picture;

        previous = picture;
    }

    ADD_FAILURE() << "the window never stopped changing";
    return previous;
}
} // namespace

class EditorSnapshot : public PresetEditor
{
protected:
    void checkSnapshot (const juce::String& name, juce::Component& window, juce::Point<int> size)
    {
        const auto picture = SnapshotComparison::throughPng (settledPicture (window));
        ASSERT_EQ (juce::Point<int> (picture.getWidth(), picture.getHeight()), size);

        ASSERT_TRUE (snapshotFolder().createDirectory());
        ASSERT_TRUE (writePng (picture, snapshotFolder().getChildFile (name + ".png")));
        const auto diffFile = snapshotFolder().getChildFile (name + "-diff.png");
        diffFile.deleteFile();

        const auto referenceFile = referenceFolder().getChildFile (name + ".png");

        if (updatingReferences())
        {
            ASSERT_TRUE (referenceFolder().createDirectory());
            ASSERT_TRUE (writePng (picture, referenceFile)) << referenceFile.getFullPathName();
            return;
        }

        const auto reference = juce::ImageFileFormat::loadFrom (referenceFile);
        ASSERT_TRUE (reference.isValid()) << "no reference " << referenceFile.getFullPathName()
                                          << "; KORVA_UPDATE_SNAPSHOTS=1 writes it";

        const auto result = SnapshotComparison::compare (picture, reference, channelTolerance);
        ASSERT_TRUE (result.sameSize) << name << ": " << reference.getWidth() << " x " << reference.getHeight()
                                      << " in the reference";

        if (result.differingPixels > allowedDifferingPixels)
            writePng (result.differences, diffFile);

        EXPECT_LE (result.differingPixels, allowedDifferingPixels)
            << name << " differs from its reference (largest channel difference " << result.largestDifference
            << "); see " << diffFile.getFullPathName();
    }

    void checkEditorSnapshot (const juce::String& name,
                              const std::function<void (KorvaAudioProcessorEditorTestAccess&)>& afterOpening = {})
    {
        auto access = openEditor();
        if (afterOpening != nullptr)
            afterOpening (access);

        checkSnapshot (name, *editor, { 896, 384 });
    }
};

TEST_F (EditorSnapshot, DefaultState)
{
    checkEditorSnapshot ("editor-default");
}

TEST_F (EditorSnapshot, AdvancedPanelOpen)
{
    processor->setUiAdvPanelOpen (true);
    checkEditorSnapshot ("editor-advanced-panel");
}

TEST_F (EditorSnapshot, VintageModeOn)
{
    setParameter (ParameterIds::vintageMode, 1.0f);
    processor->setUiAdvPanelOpen (true);
    checkEditorSnapshot ("editor-vintage-mode");
}

TEST_F (EditorSnapshot, InfoPanelOpen)
{
    checkEditorSnapshot ("editor-info-panel", [] (KorvaAudioProcessorEditorTestAccess& access)
    {
        access.toggleInfoPanel();
        ASSERT_TRUE (SlotTest::waitUntil ([&] { return access.infoPanel().getAlpha() >= 1.0f; }));
    });
}

TEST_F (EditorSnapshot, Bypassed)
{
    setParameter (ParameterIds::bypass, 1.0f);
    checkEditorSnapshot ("editor-bypassed");
}

TEST_F (EditorSnapshot, PresetBrowserOpen)
{
    auto access = openFocusedEditor();
    access.showPresetBrowser();
    ASSERT_NE (access.presetBrowserBox(), nullptr);

    // On a loaded machine two pictures may be equal before the box's fade-in or the bar's hover
    // ease has drawn a frame: both are waited for.
    ASSERT_TRUE (SlotTest::waitUntil ([&]
    {
        auto* box = access.presetBrowserBox();
        const auto barLit = access.prevPresetButton().getLevel() >= 1.0f && access.presetDisplay().getLevel() >= 1.0f
                         && access.nextPresetButton().getLevel() >= 1.0f;
        return box != nullptr && box->getAlpha() >= 1.0f && ! juce::Desktop::getInstance().getAnimator().isAnimating (box)
            && barLit;
    }));

    checkSnapshot ("editor-preset-browser", *editor, { 896, 384 });
    EXPECT_NE (access.presetBrowserBox(), nullptr) << "the browser stayed open for the picture";
}

TEST_F (EditorSnapshot, WindowAt200Percent)
{
    // The window as a host shows it, size corner included, at the size the user chose last.
    tavRescale::storePercent ("Rescale-KORVA", 200);
    std::unique_ptr<juce::AudioProcessorEditor> window (processor->createEditor());
    checkSnapshot ("editor-200-percent", *window, { 1792, 768 });
}
