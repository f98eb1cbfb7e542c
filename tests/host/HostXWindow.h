#pragma once

// A window of the host's on an X connection of its own, for a plug-in's view to be attached into
// (the parent that IPlugView::attached takes as kPlatformTypeX11EmbedWindowID). It can wipe the
// view's window, as if its content were lost, and send it an Expose, as the server does when a
// window has to be drawn again; what is drawn there afterwards shows whether the plug-in repainted.
class HostXWindow final
{
public:
    HostXWindow (int x, int y, int width, int height);
    ~HostXWindow();

    bool isOpen() const noexcept   { return window != 0; }
    void* parentForView() const noexcept;

    // Fills the view's window (the window's topmost child) with the wipe colour and sends it an
    // Expose of all of it; false while the view has no window there.
    bool wipeViewAndExpose();

    // The share of the view's window still in the wipe colour: 1 while it has no window there.
    double shareOfViewStillWiped() const;

private:
    unsigned long viewWindow() const;

    void* display = nullptr;
    unsigned long window = 0;

    HostXWindow (const HostXWindow&) = delete;
    HostXWindow& operator= (const HostXWindow&) = delete;
};
