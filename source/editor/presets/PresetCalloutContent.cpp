/*
 * Draws the preset browser's rows inside a call-out box and turns clicks on them into section
 * toggles or into the pick, save and delete callbacks. The constructor records every header's
 * section as open in the shared map, filters the visible rows and selects the current preset,
 * putting off its reveal until the next resized(). Each toggle goes through rebuildVisibleRows,
 * which refilters the rows, refits the height with fitBrowserHeight and then scrolls either to the
 * toggled header or to the current preset. The open-section map is the only state the content
 * shares with its creator.
 */
#include "PresetCalloutContent.h"

#include "kit/looks/EmbeddedFonts.h"
#include "kit/panels/ShadowedPanel.h"
#include "processor/presets/FactoryPresetSync.h"

namespace
{
const juce::Colour white { 0xFFFFFFFFu };
const juce::Colour darkRow { 0xFF1C1C1Cu };
const juce::Colour hoverRow { 0xD98E8E8Eu };
const juce::Colour transparent { 0x00000000u };

constexpr int maxShownRows = presetBrowserMaxVisibleRows;
const juce::String noticeText { "Some factory presets couldn't be updated. If this continues, contact support." };

// The width is clamped to zero for very narrow rows, and the final true makes text that does not
// fit end in an ellipsis.
void drawRowText (juce::Graphics& g, const juce::String& text, int x, int width, int height)
{
    g.drawText (text, x, 0, juce::jmax (width, 0), height, juce::Justification::centredLeft, true);
}
} // namespace

// visibleRows is copied from allRows in the initialiser list; this works only because allRows is
// declared before it, so moving that member below visibleRows would copy an empty vector.
PresetCalloutContent::PresetCalloutContent (std::vector<PresetBrowserRow> rows, PickCallback pick, Action save,
                                            Action remove, bool canDelete,
                                            std::shared_ptr<PresetSectionOpenMap> sectionMap, Action close)
    : allRows (std::move (rows)),
      visibleRows (allRows),
      sectionOpen (sectionMap != nullptr ? std::move (sectionMap) : std::make_shared<PresetSectionOpenMap>()),
      onPick (std::move (pick)),
      onSave (std::move (save)),
      onDelete (std::move (remove)),
      onClose (std::move (close)),
      deleteEnabled (canDelete)
{
    // Left non-opaque because paint draws a shadowed panel with rounded corners, so the corners
    // must show what lies behind.
    setOpaque (false);

    // The notice is configured here but becomes a child only in resized(), and only when the
    // factory sync has failed.
    notice.setFont (notice.getFont().withHeight (14.0f));
    notice.setColour (juce::Label::textColourId, white);
    notice.setText (noticeText, juce::dontSendNotification);

    addAndMakeVisible (list);
    list.setRowHeight (rowHeight);
    // One scroll-bar step moves the list by exactly one row vertically.
    list.getViewport()->setSingleStepSizes (20, rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, transparent);
    list.setColour (juce::ListBox::outlineColourId, transparent);
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80FFFFFFu));
    list.getVerticalScrollBar().setColour (juce::ScrollBar::trackColourId, juce::Colour (0xFF383838u));

    // emplace never overwrites, so a section the shared map already remembers keeps its open or
    // closed state, and only new sections start open.
    for (const auto& row : allRows)
        if (row.kind == PresetBrowserRow::header)
            sectionOpen->emplace (browserSectionName (row), true);

    // An empty name keeps the scroll position and selects the current preset; with no parent box
    // yet, fitBrowserHeight just sets the content's own height.
    rebuildVisibleRows ({});

    // Selected now without scrolling; the reveal waits for the next resized(), after the list has
    // been laid out again.
    if (currentPresetRow (visibleRows) >= 0)
    {
        selectCurrentPreset (false);
        selectCurrentPending = true;
    }

    setWantsKeyboardFocus (true);
}

PresetCalloutContent::~PresetCalloutContent()
{
    // The list keeps a pointer to this model, so it is detached before the members are destroyed
    // and cannot call back into a half-destroyed model.
    list.setModel (nullptr);
}

int PresetCalloutContent::getNumRows()
{
    return (int) visibleRows.size();
}

const PresetBrowserRow* PresetCalloutContent::visibleRow (int row) const
{
    // Any index outside the visible rows, negative ones included, gives null, and the callers then
    // do nothing.
    return juce::isPositiveAndBelow (row, (int) visibleRows.size()) ? &visibleRows[(size_t) row] : nullptr;
}

//==============================================================================
void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = tintedPanelStyle (juce::Colour (0xFF4C4C4Cu));
    // The same 12-pixel radius as the row highlights.
    style.cornerRadius = 12.0f;
    paintShadowedPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    // A 4-pixel inset on every side, matching the 8 pixels fitBrowserHeight adds to the rows'
    // height.
    const auto w8 = juce::jmax (getWidth() - 8, 0);
    const auto h8 = juce::jmax (getHeight() - 8, 0);

    // When the sync flag is set, the notice takes at most half of the inner height and the list
    // gets the rest: at a height of 316, h8 is 308 and the notice is capped at 154.
    if (factoryPresetSyncFailed.load())
    {
        addAndMakeVisible (notice);
        const auto noticeHeight = juce::jmin (notice.getTextHeightForWidth (w8), h8 / 2);
        notice.setBounds (4, 4, w8, noticeHeight);
        list.setBounds (4, noticeHeight + 4, w8, h8 - noticeHeight);
    }
    else
    {
        notice.setVisible (false);
        list.setBounds (4, 4, w8, h8);
    }

    // Finishes the reveal that the constructor put off, once only.
    if (selectCurrentPending)
    {
        selectCurrentPending = false;
        selectCurrentPreset (true);
    }
}

//==============================================================================
void PresetCalloutContent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    if (const auto* shown = visibleRow (row))
    {
        paintRowBackground (g, *shown, row, width, height, rowIsSelected);
        paintRowContent (g, *shown, width, height);
    }
}

void PresetCalloutContent::paintRowBackground (juce::Graphics& g, const PresetBrowserRow& row, int rowIndex,
                                               int width, int height, bool rowIsSelected) const
{
    // Headers and separators never get a background.
    if (row.kind == PresetBrowserRow::header || row.kind == PresetBrowserRow::separator)
        return;

    // The delete row counts as selected only when deletion is enabled, so a disabled row never
    // looks chosen.
    const auto selectedAction = rowIsSelected
                                && (row.kind == PresetBrowserRow::savePreset
                                    || (row.kind == PresetBrowserRow::deleteCurrentPreset && deleteEnabled));
    juce::Colour fill;

    // The current preset is dark whatever the selection; hover is only the fallback, and other
    // rows stay unfilled.
    if ((row.kind == PresetBrowserRow::preset && row.isCurrent) || selectedAction)
        fill = darkRow;
    else if (rowIndex == list.getHoverRow())
        fill = hoverRow;
    else
        return;

    g.setColour (fill);
    // Inset 4 pixels at the sides and 2 pixels above and below: a 300 by 28 row gets a 292 by 24
    // pill at (4, 2).
    g.fillRoundedRectangle (4.0f, 2.0f, (float) juce::jmax (width - 8, 0), (float) juce::jmax (height - 4, 0), 12.0f);
}

void PresetCalloutContent::paintRowContent (juce::Graphics& g, const PresetBrowserRow& row, int width, int height) const
{
    // l is the text width after a 20-pixel margin. For a 300-pixel row, l is 280, so header text
    // runs from 10 over 254 pixels and the folder icon covers 270 to 290.
    const auto l = juce::jmax (width - 20, 0);
    g.setColour (white);

    switch (row.kind)
    {
        case PresetBrowserRow::header:
        {
            g.setFont (montserratBoldFontWithFallback (18.0f));
            drawRowText (g, row.text, 10, l - juce::jmin (l, 26), height);
            // A closed section's icon is drawn at half the brightness.
            const auto alpha = isSectionExpanded (row) ? 0.9f : 0.45f;
            drawFolderIcon (g, { (float) (l - 10), 6.0f, 20.0f, (float) juce::jmax (height - 12, 0) }, alpha);
            break;
        }

        case PresetBrowserRow::preset:
        {
            g.setFont (montserratMediumFontWithFallback (17.0f));
            // The current row draws a check mark from x 12 and starts its text after it at
            // markWidth + 10 (26 when l is at least 16); other rows start at 10 and are indented
            // with spaces instead.
            const auto markWidth = juce::jmin (l, 16);

            if (row.isCurrent)
            {
                drawCheckMark (g, { 12.0f, 6.0f, (float) juce::jmax (markWidth - 4, 0), (float) juce::jmax (height - 12, 0) });
                drawRowText (g, "  " + row.text, markWidth + 10, l - markWidth, height);
            }
            else
            {
                drawRowText (g, "       " + row.text, 10, l, height);
            }
            break;
        }

        case PresetBrowserRow::separator:
        {
            g.setColour (juce::Colour (0xFF000000u));
            // One black 1-pixel line across the middle of the row, 8 pixels in from each side.
            const auto y = (float) (height / 2);
            g.drawLine (8.0f, y, (float) (width - 8), y, 1.0f);
            break;
        }

        case PresetBrowserRow::savePreset:
            g.setFont (montserratMediumFontWithFallback (17.0f));
            drawRowText (g, "Save Preset", 10, l, height);
            break;

        case PresetBrowserRow::deleteCurrentPreset:
            g.setFont (montserratMediumFontWithFallback (17.0f));
            // The disabled delete row is drawn in the dark row colour but still takes clicks;
            // listBoxItemClicked skips the callback.
            g.setColour (deleteEnabled ? white : darkRow);
            drawRowText (g, "Delete Current Preset", 10, l, height);
            break;

        default:
            break;
    }
}

void PresetCalloutContent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    const auto* clicked = visibleRow (row);

    if (clicked == nullptr)
        return;

    // The callbacks may close the browser and with it this content: keep copies on the stack.
    const auto clickedRow = *clicked;
    // self becomes null if a callback deletes this content, and closeIfStillOpen then does not
    // call close.
    const juce::Component::SafePointer<PresetCalloutContent> self (this);
    const auto close = onClose;
    const auto closeIfStillOpen = [&self, &close]
    {
        if (self != nullptr && close)
            close();
    };

    switch (clickedRow.kind)
    {
        // Clicking a header toggles its section and leaves no row selected.
        case PresetBrowserRow::header:
            toggleSection (clickedRow);
            list.deselectAllRows();
            break;

        case PresetBrowserRow::separator:
            list.deselectAllRows();
            break;

        case PresetBrowserRow::preset:
            list.selectRow (row, true, true);
            // The callback is called through a local copy, so it survives if the call destroys
            // this content and its members.
            if (const auto pick = onPick)
                pick (clickedRow.key);
            closeIfStillOpen();
            break;

        case PresetBrowserRow::savePreset:
            if (const auto save = onSave)
                save();
            closeIfStillOpen();
            break;

        case PresetBrowserRow::deleteCurrentPreset:
            // A click on a disabled delete row runs nothing but still closes the browser.
            if (const auto remove = onDelete; remove && deleteEnabled)
                remove();
            closeIfStillOpen();
            break;

        default:
            break;
    }
}

//==============================================================================
void PresetCalloutContent::rebuildVisibleRows (const juce::String& sectionToReveal)
{
    auto* viewport = list.getViewport();
    // The position is read before updateContent and the height change, which may move the
    // viewport, so it can be restored.
    const auto viewPosition = viewport != nullptr ? viewport->getViewPosition() : juce::Point<int>();

    visibleRows = visibleBrowserRows (allRows, *sectionOpen);
    list.updateContent();
    fitBrowserHeight();

    if (viewport != nullptr)
    {
        // The toggled section's header goes to the top: header index 3 scrolls to 84 pixels.
        // sectionHeaderRow gives 0 when the section is missing, so the list then scrolls to the
        // top.
        if (sectionToReveal.isNotEmpty())
            viewport->setViewPosition (viewPosition.x, sectionHeaderRow (visibleRows, sectionToReveal) * rowHeight);
        else
            viewport->setViewPosition (viewPosition);
    }

    // Without a section to reveal, the current preset is selected and scrolled to, which overrides
    // the position just restored whenever a current row is visible.
    if (sectionToReveal.isNotEmpty())
        list.deselectAllRows();
    else
        selectCurrentPreset (true);

    repaint();
}

void PresetCalloutContent::selectCurrentPreset (bool reveal)
{
    const auto current = currentPresetRow (visibleRows);

    // No current row is visible, either because its section is closed or because none is current,
    // so the selection is cleared.
    if (current < 0)
    {
        list.deselectAllRows();
        return;
    }

    // The list is told not to scroll here, since scrollToRow places the row with its own position.
    list.selectRow (current, true, true);

    if (reveal)
        scrollToRow (current);
}

bool PresetCalloutContent::isSectionExpanded (const PresetBrowserRow& header) const
{
    return isBrowserSectionOpen (*sectionOpen, browserSectionName (header));
}

void PresetCalloutContent::toggleSection (const PresetBrowserRow& header)
{
    // Flips the section's state; a section missing from the map counts as open, so the first
    // toggle closes it.
    const auto name = browserSectionName (header);
    (*sectionOpen)[name] = ! isSectionExpanded (header);
    rebuildVisibleRows (name);
}

void PresetCalloutContent::fitBrowserHeight()
{
    // With 15 visible rows the height is 28 × 11 + 8 = 316; with 3 it is 92.
    const auto height = rowHeight * juce::jmin (maxShownRows, (int) visibleRows.size()) + 8;

    if (height == getHeight())
        return;

    auto* box = findParentComponentOfClass<juce::CallOutBox>();

    if (box == nullptr)
    {
        setSize (getWidth(), height);
        return;
    }

    // The box re-centres itself on its target whenever its content changes size: put it back.
    const auto topLeft = box->getPosition();
    // The content and the box are resized together and then the box's top-left is put back.
    setSize (getWidth(), height);
    box->setSize (getWidth(), height);
    box->setTopLeftPosition (topLeft);

    // A delayed call puts the box back once more, in case it moves after this call returns; the
    // weak pointer skips a box that was closed in the meantime.
    juce::Component::SafePointer<juce::CallOutBox> weakBox (box);
    delayedCalls.callAfter (1, [weakBox, topLeft]
    {
        if (auto* stillOpen = weakBox.getComponent())
            stillOpen->setTopLeftPosition (topLeft);
    });
}

void PresetCalloutContent::scrollToRow (int row)
{
    // scrollPositionForRow puts the row second from the top; without a viewport the list's own
    // scrolling only makes sure the row is on screen.
    if (auto* viewport = list.getViewport())
        viewport->setViewPosition (viewport->getViewPositionX(), scrollPositionForRow (row));
    else
        list.scrollToEnsureRowIsOnscreen (row);
}

//==============================================================================
void drawCheckMark (juce::Graphics& g, juce::Rectangle<float> r)
{
    juce::Path tick;
    // The tick's three points are fractions of the box: down from (15%, 55%) to (40%, 80%), then
    // up to (85%, 20%).
    tick.startNewSubPath (r.getX() + 0.15f * r.getWidth(), r.getY() + 0.55f * r.getHeight());
    tick.lineTo (r.getX() + 0.4f * r.getWidth(), r.getY() + 0.8f * r.getHeight());
    tick.lineTo (r.getX() + 0.85f * r.getWidth(), r.getY() + 0.2f * r.getHeight());

    g.setColour (white);
    g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawFolderIcon (juce::Graphics& g, juce::Rectangle<float> r, float alpha)
{
    // The icon is a square of side s centred in r, with a corner radius c capped at 3: a 20 by 16
    // area gives s 16, c 2.88 and a 2-pixel left offset.
    const auto s = juce::jmin (r.getWidth(), r.getHeight());
    const auto c = juce::jmin (0.18f * s, 3.0f);
    const auto x = r.getX() + (r.getWidth() - s) / 2.0f;
    const auto y = r.getY() + (r.getHeight() - s) / 2.0f;
    // The body starts a third of the way down; the tab runs from 10% to 75% of the width at 18%
    // height.
    const auto bodyTop = y + 0.33f * s;

    juce::Path folder;
    folder.startNewSubPath (x + c, bodyTop);
    folder.lineTo (x + 0.1f * s, bodyTop);
    folder.lineTo (x + 0.2f * s, y + 0.18f * s);
    folder.lineTo (x + 0.65f * s, y + 0.18f * s);
    folder.lineTo (x + 0.75f * s, bodyTop);
    folder.lineTo (x + s - c, bodyTop);
    folder.quadraticTo (x + s, bodyTop, x + s, bodyTop + c);
    folder.lineTo (x + s, y + s - c);
    folder.quadraticTo (x + s, y + s, x + s - c, y + s);
    folder.lineTo (x + c, y + s);
    folder.quadraticTo (x, y + s, x, y + s - c);
    folder.lineTo (x, bodyTop + c);
    folder.quadraticTo (x, bodyTop, x + c, bodyTop);

    // The alpha is rounded to a byte and kept within 0..255: 0.45 becomes 115.
    const auto alphaByte = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f));
    g.setColour (white.withAlpha (alphaByte));
    g.strokePath (folder, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
