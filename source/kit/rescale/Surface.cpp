/*
 * Shows the content under a uniform scale and runs the size menu. A menu pick or a design-size
 * change goes through SizeLogic::request to requestSize and the host callback. One Timer then
 * confirms it: 200 ms ticks feed SizeLogic::tick from hostSizePercent, and 16 ms ticks only fade
 * the menu. The menu box lives inside the content, and menuState moves from closed through
 * fadingIn, open and fadingOut back to closed; closeSizeMenuNow tears the box down from any state.
 */
#include "Surface.h"

#include "RescaleSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavRescale
{
namespace
{
// An editor takes a scale as its host scale; any other transform on it trips its own check.
void scaleContent (juce::Component& content, float scale)
{
    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (&content))
        editor->setScaleFactor (scale);
    else
        content.setTransform (juce::AffineTransform::scale (scale));
}
} // namespace

// settingsName is declared before sizeLogic, so the stored percent is read using the finished
// name.
Surface::Surface (std::unique_ptr<juce::Component> contentToShow, const juce::String& name,
                  const juce::Font& font, SizeCallback callback)
    : content (std::move (contentToShow)),
      settingsName ("Rescale-" + name),
      rowFont (font),
      sizeCallback (std::move (callback)),
      sizeLogic (readStoredPercent (settingsName))
{
    jassert (content != nullptr);

    addAndMakeVisible (*content);
    content->setTopLeftPosition (0, 0);
    // Whatever size the content has when it is taken over becomes the first design size.
    designSize = { content->getWidth(), content->getHeight() };
    content->addComponentListener (this);

    addAndMakeVisible (resizeButton);
    resizeButton.onClick = [this]
    {
        if (menuState == MenuState::fadingIn || menuState == MenuState::open)
            closeSizeMenu();
        else
            showSizeMenu();
    };

    startTimer (idleIntervalMs);
}

Surface::~Surface()
{
    stopTimer();
    // The menu box sits inside the content, so it is removed before the content is released.
    closeSizeMenuNow();
    content->removeComponentListener (this);
}

//==============================================================================
FitsDisplay Surface::fitsDisplay() const
{
    return [this] (int percent) { return percentFitsDisplay (percent); };
}

void Surface::requestSize (int percent)
{
    const auto size = scaledSize (designSize, percent);

    if (sizeCallback != nullptr)
        sizeCallback (size.x, size.y);
}

void Surface::applyScalePercent (int percent, bool fromUser)
{
    // The host is asked even for an unchanged size: it may have drifted away from it.
    requestSize (sizeLogic.request (percent, fromUser, juce::Time::getMillisecondCounter(), fitsDisplay()));
}

bool Surface::percentFitsDisplay (int percent) const
{
    // With no window or display to measure against, every percent counts as fitting.
    if (! isShowing() || getPeer() == nullptr)
        return true;

    const auto screenBounds = getScreenBounds();

    if (screenBounds.isEmpty())
        return true;

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (screenBounds);

    if (display == nullptr || ! display->totalArea.intersects (screenBounds))
        return true;

    // k is the host's own scale: a surface 1000 px wide that covers 2000 screen px gives 2.
    const auto k = getWidth() < 1 ? 1.0 : (double) screenBounds.getWidth() / (double) getWidth();
    return percentFits (percent, display->userArea, designSize, k);
}

int Surface::hostSizePercent() const
{
    auto* outer = getParentComponent();

    // This needs the outer editor and its host parent inside a window; otherwise no percent is
    // seen.
    if (outer == nullptr || outer->getParentComponent() == nullptr || getPeer() == nullptr)
        return 0;

    // The host's area seen from the outer editor, so a scale the host client put on it counts.
    auto* host = outer->getParentComponent();
    const auto hostArea = outer->getLocalArea (host, host->getLocalBounds());
    return matchingHostPercent (hostArea, { outer->getWidth(), outer->getHeight() }, designSize);
}

//==============================================================================
void Surface::resized()
{
    layoutContent();
}

void Surface::layoutContent()
{
    const auto contentWidth = content->getWidth();
    const auto contentHeight = content->getHeight();

    if (contentWidth <= 0 || contentHeight <= 0 || getWidth() <= 0 || getHeight() <= 0)
        return;

    // The smaller ratio keeps the whole content visible: a 1500 x 900 surface over a 1000 x 600
    // content gives 1.5.
    const auto scale = juce::jmin ((float) getHeight() / (float) contentHeight,
                                   (float) getWidth() / (float) contentWidth);

    scaleContent (*content, scale);
    resizeButton.setTransform (juce::AffineTransform::scale (scale));
    // Bounds are in unscaled content pixels and the same scale maps them. At 1000 x 600 the button
    // sits at 964, 566 and, at scale 1.5, is drawn 42 px wide from 1446, 849.
    resizeButton.setBounds (contentWidth - 36, contentHeight - 34, 28, 28);
}

void Surface::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (menuBox != nullptr && &component == menuBox.get())
    {
        // The call-out box sizes itself when its look lays it out, so it is placed again each time
        // it changes.
        positionSizeMenu();
        return;
    }

    if (&component != content.get())
        return;

    const juce::Point<int> size { content->getWidth(), content->getHeight() };

    if (size == designSize)
        return;

    designSize = size;
    // The menu's rows and position depend on the design size, so the menu is dropped. The timer
    // goes back to idle in case a fade had sped it up.
    closeSizeMenuNow();
    startTimer (idleIntervalMs);
    // A pending user pick keeps fromUser, so it is still stored once the host shows it.
    applyScalePercent (sizeLogic.percentToReapply(), sizeLogic.isPendingFromUser());
    layoutContent();
}

//==============================================================================
void Surface::timerCallback()
{
    // A hidden surface has no use for the menu, so it is removed at once rather than faded.
    if (menuBox != nullptr && ! isShowing())
    {
        closeSizeMenuNow();
        startTimer (idleIntervalMs);
        return;
    }

    // Fade ticks only fade: the host size is checked on the slow ticks alone, so a size counts as
    // shown only after two checks at least 200 ms apart.
    if (stepMenuFade())
        return;

    // The box lost its modal state to something else, so the menu fades out.
    if (menuBox != nullptr && menuState == MenuState::open && ! menuBox->isCurrentlyModal (false))
        closeSizeMenu();

    if (! isShowing() || getPeer() == nullptr)
        return;

    const auto result = sizeLogic.tick (hostSizePercent(), juce::Time::getMillisecondCounter(), fitsDisplay());

    // Only a user's pick reaches savePercent, so shrinks and reverts never touch the file.
    if (result.savePercent != 0)
        storePercent (settingsName, result.savePercent);

    if (result.revertPercent != 0)
        requestSize (result.revertPercent);

    if (result.shrinkPercent != 0)
    {
        // The menu's rows were built for the old display, so it closes before the shrink.
        closeSizeMenu();
        requestSize (result.shrinkPercent);
    }
}

bool Surface::stepMenuFade()
{
    if (menuBox == nullptr || (menuState != MenuState::fadingIn && menuState != MenuState::fadingOut))
        return false;

    // t runs from 0 to 1 over fadeMs: 125 ms into a fade from 0 to 1 gives alpha 0.5.
    const auto t = juce::jlimit (0.0, 1.0, (juce::Time::getMillisecondCounterHiRes() - fadeStart) / fadeMs);
    menuBox->setAlpha (fadeFrom + (fadeTo - fadeFrom) * (float) t);

    if (t >= 1.0)
    {
        if (menuState == MenuState::fadingOut)
            closeSizeMenuNow();
        else
            menuState = MenuState::open;

        startTimer (idleIntervalMs);
    }

    return true;
}

//==============================================================================
void Surface::showSizeMenu()
{
    if (sizeLogic.getPendingPercent() != 0)
        return;

    // Any other modal component keeps the menu shut.
    if (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && modal != menuBox.get())
        return;

    if (menuState == MenuState::fadingIn || menuState == MenuState::open)
        return;

    const auto fits = fitsDisplay();
    const auto percents = menuPercents (fits);

    // An existing box is reused while its rows still match the fitting percents; otherwise it is
    // rebuilt.
    if (menuBox == nullptr || ! menu->hasRows (percents))
    {
        closeSizeMenuNow();
        buildSizeMenu (percents);
    }

    for (auto& row : menu->getRows())
    {
        row->setSelected (row->getPercent() == sizeLogic.getCurrentPercent());
        // menuPercents falls back to 75 when nothing fits, and that row is then shown but
        // disabled.
        row->setEnabled (fits (row->getPercent()));
        row->repaint();
    }

    menuBox->setInterceptsMouseClicks (true, true);
    menuBox->setVisible (true);

    // Entering the modal state lets clicks elsewhere and Escape reach MenuBox, which fades the
    // menu out.
    if (! menuBox->isCurrentlyModal (false))
        menuBox->enterModalState (true);

    menuState = MenuState::fadingIn;
    resizeButton.setMenuOpen (true);
    fadeSizeMenuTo (1.0f);
}

void Surface::buildSizeMenu (const std::vector<int>& percents)
{
    // The pick callback checks that the surface still exists before acting.
    menu = std::make_unique<Menu> (percents, rowFont, [safeThis = SafePointer<Surface> (this)] (int percent)
    {
        if (safeThis != nullptr)
            safeThis->pickFromMenu (percent);
    });

    // Inside the content, so the menu is scaled with it.
    menuBox = std::make_unique<MenuBox> (*menu, resizeButton.getBounds(), *content, *this);

    // No arrow before the look: the box then takes the menu's own size when the look lays it out.
    menuBox->setArrowSize (0.0f);
    // The look is detached again in closeSizeMenuNow before the box is destroyed.
    menuBox->setLookAndFeel (&menuLook);
    menuBox->addComponentListener (this);
    positionSizeMenu();
    menuBox->setAlpha (0.0f);
}

void Surface::pickFromMenu (int percent)
{
    if (menuState == MenuState::fadingIn || menuState == MenuState::open)
        closeSizeMenu();

    // A percent that stopped fitting since the menu opened changes nothing.
    if (percentFitsDisplay (percent))
        applyScalePercent (percent, true);
}

void Surface::closeSizeMenu()
{
    // Only a visible or appearing menu fades out; repeated calls do nothing.
    if (menuBox == nullptr || (menuState != MenuState::fadingIn && menuState != MenuState::open))
        return;

    menuState = MenuState::fadingOut;
    // Clicks pass through the box while it fades out.
    menuBox->setInterceptsMouseClicks (false, false);
    resizeButton.setMenuOpen (false);
    fadeSizeMenuTo (0.0f);

    // Left modal only after the click or key that closed it has been handled.
    juce::MessageManager::callAsync ([safeThis = SafePointer<Surface> (this)]
    {
        // A menu reopened before this runs is back in fadingIn and stays modal; a box already torn
        // down is skipped.
        if (safeThis != nullptr && safeThis->menuState == MenuState::fadingOut && safeThis->menuBox != nullptr)
            safeThis->menuBox->exitModalState (0);
    });
}

void Surface::closeSizeMenuNow()
{
    if (menuBox != nullptr)
    {
        // The listener and the look are detached before the box is destroyed.
        menuBox->removeComponentListener (this);
        menuBox->setLookAndFeel (nullptr);
        menuBox->exitModalState (0);
        menuBox->setVisible (false);
    }

    menuBox.reset();
    menu.reset();
    menuState = MenuState::closed;
    resizeButton.setMenuOpen (false);
    resizeButton.repaint();
}

void Surface::fadeSizeMenuTo (float target)
{
    if (menuBox == nullptr)
        return;

    // Starting from the present alpha lets a fade reverse midway without a jump.
    fadeFrom = menuBox->getAlpha();
    fadeTo = target;
    fadeStart = juce::Time::getMillisecondCounterHiRes();
    // The one Timer serves both fades and size ticks, and while it runs at 16 ms, stepMenuFade
    // keeps the size checks out.
    startTimer (fadeIntervalMs);
}

void Surface::positionSizeMenu()
{
    if (menuBox == nullptr)
        return;

    // Right edge 4 px left of the button, bottom 8 px above the content's bottom.
    const juce::Rectangle<int> bounds { resizeButton.getX() - 84, content->getHeight() - menuBox->getHeight() - 8,
                                        80, menuBox->getHeight() };

    if (menuBox->getBounds() != bounds)
        menuBox->setBounds (bounds);
}
} // namespace tavRescale
