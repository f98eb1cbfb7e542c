// The X calls go through JUCE's own bindings, so the tests link nothing new.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostXWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
::Display* asDisplay (void* display)
{
    return static_cast<::Display*> (display);
}

// Magenta, which the plug-in's interface does not fill its window with.
unsigned long wipePixel (const Visual& visual)
{
    // ORing the red and blue channel masks gives those two channels at full value with green at
    // zero, on a visual whose pixels are built from these masks.
    return visual.red_mask | visual.blue_mask;
}

unsigned long colourBits (const Visual& visual)
{
    // The bits that carry colour. Any other bits of a pixel, such as padding in 32-bit pixels, are
    // masked off before comparing.
    return visual.red_mask | visual.green_mask | visual.blue_mask;
}
} // namespace

// JUCE's bindings reach libX11 once JUCE's window system is up, which also ends them at exit.
HostXWindow::HostXWindow (int x, int y, int width, int height)
    : display ((juce::XWindowSystem::getInstance(), juce::X11Symbols::getInstance()->xOpenDisplay (nullptr)))
{
    // Without a display no window is created; the destructor tests for a null display and
    // viewWindow tests for a zero window.
    if (display == nullptr)
        return;

    auto* xlib = juce::X11Symbols::getInstance();
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0;
    window = xlib->xCreateWindow (asDisplay (display), xlib->xDefaultRootWindow (asDisplay (display)),
                                  x, y, (unsigned int) width, (unsigned int) height, 0, CopyFromParent,
                                  InputOutput, nullptr, CWBackPixel, &attributes);
    xlib->xMapWindow (asDisplay (display), window);
    // xSync flushes the create and map requests and waits until the server has handled them, so
    // the window exists before a view is attached to it.
    xlib->xSync (asDisplay (display), False);
}

HostXWindow::~HostXWindow()
{
    if (display == nullptr)
        return;

    auto* xlib = juce::X11Symbols::getInstance();

    if (window != 0)
        xlib->xDestroyWindow (asDisplay (display), window);

    xlib->xCloseDisplay (asDisplay (display));
}

void* HostXWindow::parentForView() const noexcept
{
    // An X window is an integer ID, while the view takes its parent as a pointer, so the ID is
    // cast through a pointer-sized integer.
    return (void*) (juce::pointer_sized_uint) window;
}

unsigned long HostXWindow::viewWindow() const
{
    if (window == 0)
        return 0;

    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    auto* xlib = juce::X11Symbols::getInstance();

    if (xlib->xQueryTree (asDisplay (display), window, &root, &parent, &children, &count) == 0)
        return 0;

    // xQueryTree lists children bottom first, so the last one is the topmost and is taken as the
    // view's window; with no children the result is 0.
    const auto topmost = count > 0 ? children[count - 1] : 0;

    if (children != nullptr)
        xlib->xFree (children);

    return topmost;
}

bool HostXWindow::wipeViewAndExpose()
{
    const auto view = viewWindow();
    auto* xlib = juce::X11Symbols::getInstance();
    XWindowAttributes attributes {};

    if (view == 0 || xlib->xGetWindowAttributes (asDisplay (display), view, &attributes) == 0)
        return false;

    // The image is created without data and with bytes_per_line 0, so Xlib works out the row
    // length from width, depth and 32-bit padding; the buffer is allocated next from that length.
    auto* image = xlib->xCreateImage (asDisplay (display), attributes.visual, (unsigned int) attributes.depth, ZPixmap, 0,
                                      nullptr, (unsigned int) attributes.width, (unsigned int) attributes.height, 32, 0);

    if (image == nullptr)
        return false;

    // This malloc'd buffer is freed together with the image by xDestroyImage.
    image->data = static_cast<char*> (std::malloc ((size_t) (image->bytes_per_line * attributes.height)));

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            XPutPixel (image, x, y, wipePixel (*attributes.visual));

    auto gc = xlib->xCreateGC (asDisplay (display), view, 0, nullptr);
    xlib->xPutImage (asDisplay (display), view, gc, image, 0, 0, 0, 0,
                     (unsigned int) attributes.width, (unsigned int) attributes.height);
    xlib->xFreeGC (asDisplay (display), gc);
    xlib->xDestroyImage (image);

    XEvent event {};
    event.xexpose.type = Expose;
    event.xexpose.window = view;
    event.xexpose.width = attributes.width;
    event.xexpose.height = attributes.height;
    // A synthetic Expose event covering the whole view asks its owner to repaint it over the wipe.
    xlib->xSendEvent (asDisplay (display), view, False, ExposureMask, &event);
    // Flushing here makes the wipe and the event reach the server before the caller waits for a
    // repaint.
    xlib->xSync (asDisplay (display), False);
    return true;
}

double HostXWindow::shareOfViewStillWiped() const
{
    const auto view = viewWindow();
    auto* xlib = juce::X11Symbols::getInstance();
    XWindowAttributes attributes {};

    // A missing or unmapped view counts as entirely unpainted.
    if (view == 0 || xlib->xGetWindowAttributes (asDisplay (display), view, &attributes) == 0
        || attributes.map_state != IsViewable)
        return 1.0;

    auto* image = xlib->xGetImage (asDisplay (display), view, 0, 0, (unsigned int) attributes.width,
                                   (unsigned int) attributes.height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return 1.0;

    const auto wiped = wipePixel (*attributes.visual), bits = colourBits (*attributes.visual);
    long stillWiped = 0;

    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            stillWiped += (XGetPixel (image, x, y) & bits) == wiped ? 1 : 0;

    xlib->xDestroyImage (image);
    // For example, 34,406 of the 344,064 pixels of an 896 x 384 view still wiped gives about 0.1.
    return (double) stillWiped / (double) (attributes.width * attributes.height);
}
