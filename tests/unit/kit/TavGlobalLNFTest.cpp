/*
 * Tests TavGlobalLNF, which maps fonts onto embedded typefaces while keeping LookAndFeel_V4's
 * colours. Also tests DefaultLookAndFeelScope, which installs a shared global look and feel as
 * JUCE's default while at least one scope exists, and restores the earlier default when the last
 * one goes. Labels are rendered to images and compared pixel by pixel against a Montserrat Medium
 * reference. The last test makes and ends a scope on another thread that holds a
 * MessageManagerLock.
 */
#include "ComponentImage.h"
#include "KitTestSupport.h"
#include "kit/looks/DefaultLookAndFeelScope.h"
#include "kit/looks/EmbeddedFonts.h"
#include "kit/looks/TavGlobalLNF.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace
{
juce::Image renderLabel (const juce::Font& font, juce::LookAndFeel* lookAndFeel = nullptr)
{
    juce::Label label ({}, "Tavrix 0.5 dB");
    // nullptr makes the label draw with whatever look and feel is the default at the time.
    label.setLookAndFeel (lookAndFeel);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setBounds (0, 0, 160, 32);
    auto image = renderComponent (label);
    // Cleared before the label goes out of scope, so the label holds no pointer to lookAndFeel.
    label.setLookAndFeel (nullptr);
    return image;
}
}

TEST (TavGlobalLNF, MapsEveryFontOntoAnEmbeddedTypeface)
{
    TavGlobalLNF lookAndFeel;
    // A plain and a bold default font both map to Montserrat Medium. Only a font named
    // "Montserrat" in bold gets the bold face, and "Jost" gets Jost Black.
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (14.0f)), EmbeddedFonts::montserratMediumTypeface());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (14.0f, juce::Font::bold)),
               EmbeddedFonts::montserratMediumTypeface());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Montserrat", 14.0f, juce::Font::bold)),
               EmbeddedFonts::montserratBoldTypeface());
    EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Jost", 14.0f, juce::Font::plain)),
               EmbeddedFonts::jostBlackTypeface());
}

TEST (TavGlobalLNF, KeepsJuceDefaultDarkColours)
{
    TavGlobalLNF ours;
    juce::LookAndFeel_V4 juces;

    for (auto id : { (int) juce::ResizableWindow::backgroundColourId, (int) juce::Label::textColourId,
                     (int) juce::TextEditor::backgroundColourId, (int) juce::Slider::thumbColourId })
        EXPECT_EQ (ours.findColour (id), juces.findColour (id));
}

TEST (TavGlobalLNF, LabelWithJuceDefaultFontDrawsInMontserratMediumWhileAScopeExists)
{
    DefaultLookAndFeelScope scope;
    const auto reference = renderLabel (montserratMediumFont (20.0f));

    EXPECT_FALSE (imageIsTransparent (reference));
    // While the scope exists, the default font, plain or bold, must render exactly like the
    // reference.
    EXPECT_TRUE (imagesEqual (renderLabel (juce::Font (20.0f)), reference));
    EXPECT_TRUE (imagesEqual (renderLabel (juce::Font (20.0f, juce::Font::bold)), reference));

    // Holds for a label with its own TavGlobalLNF, and the render does tell faces apart.
    TavGlobalLNF own;
    EXPECT_TRUE (imagesEqual (renderLabel (juce::Font (20.0f), &own), reference));
    EXPECT_FALSE (imagesEqual (renderLabel (montserratBoldFont (20.0f)), reference));
}

TEST (DefaultLookAndFeelScope, IsCountedAndRestoresThePreviousDefault)
{
    auto* previous = &juce::LookAndFeel::getDefaultLookAndFeel();
    auto* global = &DefaultLookAndFeelScope::globalLookAndFeel();
    ASSERT_NE (previous, global);

    {
        auto first = std::make_unique<DefaultLookAndFeelScope>();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), global);

        {
            DefaultLookAndFeelScope second;
            EXPECT_EQ (DefaultLookAndFeelScope::activeScopes(), 2);
            // Dropping the first scope while the second still lives keeps the global default in
            // place. The previous default comes back only when the count reaches 0.
            first.reset();
            EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), global);
        }

        EXPECT_EQ (DefaultLookAndFeelScope::activeScopes(), 0);
    }

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), previous);
}

// JUCE's VST3 wrapper on Linux builds the editor on the host's thread under a MessageManagerLock.
TEST (DefaultLookAndFeelScope, MayComeAndGoOnAThreadThatHoldsTheMessageManagerLock)
{
    std::atomic<bool> done { false };
    bool installed = false;

    testing::internal::CaptureStderr();
    // The MessageManagerLock on this thread waits on the message thread. So the main thread must
    // pump messages until done, and only then join.
    std::thread host ([&]
    {
        const juce::MessageManagerLock lock;

        {
            const DefaultLookAndFeelScope scope;
            installed = &juce::LookAndFeel::getDefaultLookAndFeel() == &DefaultLookAndFeelScope::globalLookAndFeel();
        }

        done = true;
    });
    const auto finished = kitTest::pumpUntil ([&] { return done.load(); }, 10000);
    host.join();
    // stderr was captured so that a JUCE assertion printed while the scope lived can fail the
    // test.
    const auto printed = testing::internal::GetCapturedStderr();

    ASSERT_TRUE (finished);
    EXPECT_TRUE (installed);
    EXPECT_EQ (DefaultLookAndFeelScope::activeScopes(), 0);
    EXPECT_EQ (printed.find ("JUCE Assertion"), std::string::npos) << printed;
}
