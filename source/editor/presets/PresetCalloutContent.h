#pragma once

#include "PresetBrowserRows.h"
#include "kit/dialogs/ModalMessageLabel.h"
#include "kit/timing/DelayedCalls.h"
#include "kit/widgets/HoverListBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

// The preset browser's list inside its call-out box: collapsible sections of presets, then the
// separator and the "Save Preset" and "Delete Current Preset" rows, with a notice above when the
// factory presets could not be brought up to date. It knows nothing of files or the processor:
// the editor hands it the rows, the callbacks and the map that remembers the open sections. The
// map is shared, not borrowed: the box that owns the content is dismissed asynchronously and may
// outlive the editor.
class PresetCalloutContent : public juce::Component,
                             public juce::ListBoxModel
{
public:
    using PickCallback = std::function<void (const juce::String& key)>;
    using Action = std::function<void()>;

    // A null sectionOpen gives the content a map of its own.
    PresetCalloutContent (std::vector<PresetBrowserRow> rows, PickCallback onPick, Action onSave, Action onDelete,
                          bool deleteEnabled, std::shared_ptr<PresetSectionOpenMap> sectionOpen, Action onClose);
    ~PresetCalloutContent() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Rebuilds the shown rows; a named section's header scrolls to the top, otherwise the current
    // preset is selected and revealed.
    void rebuildVisibleRows (const juce::String& sectionToReveal);
    void toggleSection (const PresetBrowserRow& header);
    bool isSectionExpanded (const PresetBrowserRow& header) const;
    void fitBrowserHeight();
    void scrollToRow (int row);

    const std::vector<PresetBrowserRow>& getVisibleRows() const noexcept { return visibleRows; }
    HoverListBox& getList() noexcept                                    { return list; }
    const juce::Label& getNotice() const noexcept                       { return notice; }

    static constexpr int rowHeight = presetBrowserRowHeight;

private:
    void paintRowBackground (juce::Graphics& g, const PresetBrowserRow& row, int rowIndex, int width, int height,
                             bool rowIsSelected) const;
    void paintRowContent (juce::Graphics& g, const PresetBrowserRow& row, int width, int height) const;
    void selectCurrentPreset (bool reveal);
    const PresetBrowserRow* visibleRow (int row) const;

    Tavrix::ui::ModalMessageLabel notice;
    std::vector<PresetBrowserRow> allRows, visibleRows;
    std::shared_ptr<PresetSectionOpenMap> sectionOpen;
    PickCallback onPick;
    Action onSave, onDelete, onClose;
    bool deleteEnabled = false;
    bool selectCurrentPending = false;
    HoverListBox list { "PresetList", this };
    DelayedCalls delayedCalls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
};

// A tick, stroked white.
void drawCheckMark (juce::Graphics& g, juce::Rectangle<float> area);

// A folder outline with rounded corners, stroked white with the given alpha (0..1).
void drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> area, float alpha);
