#include "EditorFixture.h"

#include "processor/ParameterIds.h"
#include "../slots/SlotTestHelpers.h"

// Pictures of the whole window at 100 %, written into the build folder so that anyone can look at
// the interface without a host.
namespace
{
juce::File snapshotFolder()
{
    return juce::File (KORVA_SNAPSHOT_DIR);
}
} // namespace

class EditorSnapshot : public EditorFixture
{
protected:
    void writeSnapshot (const juce::String& name,
                        const std::function<void (KorvaAudioProcessorEditorTestAccess&)>& afterOpening = {})
    {
        auto access = openEditor();
        if (afterOpening != nullptr)
            afterOpening (access);

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        ASSERT_EQ (image.getWidth(), 896);
        ASSERT_EQ (image.getHeight(), 384);

        // A drawn window is not one flat colour.
        const auto corner = image.getPixelAt (0, 0);
        bool varied = false;
        for (int y = 0; y < image.getHeight() && ! varied; y += 7)
            for (int x = 0; x < image.getWidth() && ! varied; x += 7)
                varied = image.getPixelAt (x, y) != corner;
        EXPECT_TRUE (varied);

        ASSERT_TRUE (snapshotFolder().createDirectory());
        const auto file = snapshotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
};

TEST_F (EditorSnapshot, DefaultState)
{
    writeSnapshot ("editor-default");
}

TEST_F (EditorSnapshot, AdvancedPanelOpen)
{
    processor->setUiAdvPanelOpen (true);
    writeSnapshot ("editor-advanced-panel");
}

TEST_F (EditorSnapshot, VintageModeOn)
{
    setParameter (ParameterIds::vintageMode, 1.0f);
    processor->setUiAdvPanelOpen (true);
    writeSnapshot ("editor-vintage-mode");
}

TEST_F (EditorSnapshot, InfoPanelOpen)
{
    writeSnapshot ("editor-info-panel", [] (KorvaAudioProcessorEditorTestAccess& access)
    {
        access.toggleInfoPanel();
        ASSERT_TRUE (SlotTest::waitUntil ([&] { return access.infoPanel().getAlpha() >= 1.0f; }));
    });
}

TEST_F (EditorSnapshot, Bypassed)
{
    setParameter (ParameterIds::bypass, 1.0f);
    writeSnapshot ("editor-bypassed");
}
