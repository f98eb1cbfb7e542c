#pragma once

// Another client of the X server than JUCE, on a connection of its own, as other parts of a host
// are (its toolkit, another plug-in's message thread, a GL thread).
class OtherXClient final
{
public:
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

private:
    void* display = nullptr;

    OtherXClient (const OtherXClient&) = delete;
    OtherXClient& operator= (const OtherXClient&) = delete;
};
