#pragma once

// Another client of the X server than JUCE, on a connection of its own, as other parts of a host
// are (its toolkit, another plug-in's message thread, a GL thread). Windows are passed as native
// handles; one thread at a time uses a client.
class OtherXClient final
{
public:
    // The XEMBED messages an embedder sends the window it holds.
    enum class XEmbedMessage : long
    {
        windowActivate = 1,
        focusIn = 4
    };

    OtherXClient();
    ~OtherXClient();

    bool isOpen() const noexcept   { return display != nullptr; }

    // Sends the window an Expose of the area as the server would, and returns once the server has
    // queued it for the window's own client.
    void sendExpose (void* nativeWindow, int width, int height);

    // Asks about a window that does not exist with an error handler of its own swapped in around
    // the request and the old one put back after, as toolkits trap their errors; true when its
    // handler got the error.
    bool trapOwnError();

    // How many errors of other connections the handlers swapped in by trapOwnError got.
    static int othersErrorsTrapped() noexcept;

    // A mapped window of this client's, inside the parent (nullptr: on the desktop).
    void* createWindow (void* parent, int width, int height);
    void destroyWindow (void* nativeWindow);

    // Gives the window the input focus; it must be viewable. Destroying it moves the focus to its parent.
    void focus (void* nativeWindow);

    void sendXEmbed (void* nativeWindow, XEmbedMessage message);

    // Makes the atoms a window manager makes, which JUCE only looks up: without them, JUCE's
    // questions about window states fail with errors of their own on a bare test server.
    void makeWindowManagerAtoms();

    // Returns once the server has done everything sent so far.
    void sync();

private:
    void* display = nullptr;

    OtherXClient (const OtherXClient&) = delete;
    OtherXClient& operator= (const OtherXClient&) = delete;
};
