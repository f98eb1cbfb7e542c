#include "JucesXRequests.h"
#include "KitTestSupport.h"
#include "OtherXClient.h"
#include "ThreadsafeDeathTests.h"
#include "XErrorHandler.h"
#include "kit/visibility/NativeWindowViewable.h"
#include "kit/xerrors/HostWindowErrorFilter.h"
#include "processor/KorvaAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace
{
// A host's window for the plug-in, on the host's own X connection: a window on the desktop and,
// inside it, the one the editor is put in, as the VST3 wrapper does with addToDesktop (0, parent).
struct EmbeddingHost
{
    EmbeddingHost()
    {
        if (! x.isOpen())
            std::_Exit (4);

        top = x.createWindow (nullptr, 1000, 500);
    }

    std::unique_ptr<juce::AudioProcessorEditor> embedEditor (juce::AudioProcessor& processor, void* container)
    {
        x.sync();
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->addToDesktop (0, container);
        editor->setVisible (true);
        return editor;
    }

    OtherXClient x;
    void* top = nullptr;
};

// The host gives the input focus to a window of its own, tells the editor's window it has the
// focus (XEMBED), and destroys its window again at a varied point meanwhile: JUCE then walks the
// windows up from the one that had the focus while they go. Ends the process with 0 when it
// survived every cycle under an error handler that ends the process, as GTK's does.
[[noreturn]] void exitAfterFocusMessagesWhileTheFocusedWindowGoes()
{
    const XErrorHandler::ScopedXlibDefault xlibDefault;
    EmbeddingHost host;
    KorvaAudioProcessor processor;
    auto editor = host.embedEditor (processor, host.x.createWindow (host.top, 896, 384));
    kitTest::pumpMessages (30);
    auto* editorWindow = editor->getWindowHandle();

    std::atomic<bool> hostDone { false };
    std::thread hostThread ([&]
    {
        std::minstd_rand random (1);

        for (int cycle = 0; cycle < 400; ++cycle)
        {
            // Deep inside the window that goes, so that JUCE's walk up takes many requests.
            auto* goes = host.x.createWindow (host.top, 50, 50);
            auto* focused = goes;

            for (int depth = 0; depth < 8; ++depth)
                focused = host.x.createWindow (focused, 40, 40);

            host.x.sync();
            host.x.focus (focused);
            host.x.sendXEmbed (editorWindow, OtherXClient::XEmbedMessage::windowActivate);
            host.x.sendXEmbed (editorWindow, OtherXClient::XEmbedMessage::focusIn);
            std::this_thread::sleep_for (std::chrono::microseconds (random() % 1500));
            host.x.destroyWindow (goes);
            host.x.sync();
        }

        hostDone = true;
    });

    while (! hostDone)
        kitTest::pumpMessages (5);

    hostThread.join();
    kitTest::pumpMessages (50);
    editor.reset();
    std::_Exit (0);
}

// The host destroys the window that holds the editor's window (and with it the editor's) before
// it takes the editor off the desktop, after a varied time for JUCE to paint and ask about its
// window, and the editor is then asked for the focus and removed. Ends the process with 0 when it
// survived every round under an error handler that ends the process.
[[noreturn]] void exitAfterParentsDestroyedBeforeRemoval()
{
    const XErrorHandler::ScopedXlibDefault xlibDefault;
    EmbeddingHost host;
    KorvaAudioProcessor processor;
    std::minstd_rand random (2);

    for (int round = 0; round < 20; ++round)
    {
        auto* container = host.x.createWindow (host.top, 896, 384);
        auto editor = host.embedEditor (processor, container);
        kitTest::pumpMessages ((int) (random() % 20));

        host.x.destroyWindow (container);
        host.x.sync();
        editor->repaint();
        kitTest::pumpMessages ((int) (random() % 20));

        editor->grabKeyboardFocus();
        editor->removeFromDesktop();
    }

    std::_Exit (0);
}

// The windows JUCE's failing requests are about: one the server no longer knows, one never shown.
struct FailingWindows
{
    FailingWindows()
    {
        unmapped.setSize (50, 50);
        unmapped.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    }

    void* gone = kitTest::makeGoneWindow();
    juce::Component unmapped;
};

// Each error the filter drops, sent on JUCE's connection as JUCE's own requests send it when a
// host's window goes.
struct FailingRequest
{
    const char* error;
    std::function<void (FailingWindows&)> send;
};

const FailingRequest failingRequests[] {
    { "BadWindow (viewability query)", [] (FailingWindows& w) { TavUI::isNativeWindowViewable (w.gone); } },
    { "BadWindow", [] (FailingWindows& w) { jucesXRequests::askWindowAttributes (w.gone); } },
    { "BadDrawable, BadGC", [] (FailingWindows& w) { jucesXRequests::drawOn (w.gone); } },
    { "BadMatch", [] (FailingWindows& w) { jucesXRequests::focus (w.unmapped.getWindowHandle()); } },
};

// Sends every failing request many times on JUCE's connection, under Xlib's own error handler,
// while another thread of the host traps errors of its own on a connection of its own; then traps
// an error on JUCE's connection as JUCE itself does. Ends the process with 0 when each of the
// other thread's errors reached its own handler, none of JUCE's connection's dropped errors
// reached a handler, JUCE's trap got its error and the handler in place after is the one before
// (Xlib's handler exits with 1 on an error it gets).
[[noreturn]] void exitAfterFailingRequestsBesideAnotherThreadsTraps()
{
    const XErrorHandler::ScopedXlibDefault xlibDefault;
    const auto handlerBefore = XErrorHandler::current();

    if (! TavUI::filterHostWindowErrors())
        std::_Exit (5);

    FailingWindows windows;
    std::atomic<bool> sending { true };
    std::atomic<int> traps { 0 };
    int missed = 0;

    std::thread otherThread ([&]
    {
        OtherXClient client;

        if (! client.isOpen())
            std::_Exit (4);

        while (sending)
        {
            missed += client.trapOwnError() ? 0 : 1;
            ++traps;
        }
    });

    while (traps == 0)
        std::this_thread::yield();

    for (const auto& request : failingRequests)
    {
        std::fprintf (stderr, "sending requests that fail with %s\n", request.error);

        for (int i = 0; i < 500; ++i)
            request.send (windows);
    }

    sending = false;
    otherThread.join();

    // Alone: a handler swapped in by two threads at once catches the other's errors.
    const auto jucesTrapGotItsError = jucesXRequests::trapAsJuceDoes();
    const auto sameHandler = XErrorHandler::current() == handlerBefore;

    std::fprintf (stderr, "%d of the other thread's %d traps missed its error, its handlers got %d errors of other "
                          "connections, JUCE's trap %s its error, the handler after is %s\n",
                  missed, traps.load(), OtherXClient::othersErrorsTrapped(), jucesTrapGotItsError ? "got" : "missed",
                  sameHandler ? "the one before" : "another");
    std::_Exit (missed == 0 && OtherXClient::othersErrorsTrapped() == 0 && jucesTrapGotItsError && sameHandler ? 0 : 3);
}

// Each test's statement runs in a child, after the atoms a window manager would have made are
// there for the child's JUCE to look up: they stay while the server keeps a client, as this
// program's JUCE is.
class HostWindowErrors : public testing::Test
{
protected:
    void SetUp() override
    {
        OtherXClient windowManager;
        ASSERT_TRUE (windowManager.isOpen());
        windowManager.makeWindowManagerAtoms();
        windowManager.sync();
    }

    const kitTest::ThreadsafeDeathTests threadsafe;
};
} // namespace

TEST_F (HostWindowErrors, FocusMessagesWhileTheFocusedHostWindowIsDestroyedEndNothing)
{
    EXPECT_EXIT (exitAfterFocusMessagesWhileTheFocusedWindowGoes(), testing::ExitedWithCode (0), "");
}

TEST_F (HostWindowErrors, AHostDestroyingTheEditorsParentBeforeRemovingItEndsNothing)
{
    EXPECT_EXIT (exitAfterParentsDestroyedBeforeRemoval(), testing::ExitedWithCode (0), "");
}

TEST_F (HostWindowErrors, OnlyJucesConnectionDropsThemAndEveryTrapStillGetsItsOwn)
{
    EXPECT_EXIT (exitAfterFailingRequestsBesideAnotherThreadsTraps(), testing::ExitedWithCode (0), "");
}
