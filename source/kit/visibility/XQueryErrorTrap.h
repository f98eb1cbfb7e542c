#pragma once

struct _XDisplay;

namespace TavUI
{
// While it lives, the errors "no such window" (BadWindow, BadDrawable) of the requests a display
// sends from now on end here instead of reaching an error handler; every other error goes on as
// before. Xlib's error handler is one for the whole process, shared with the host and its other
// threads, and swapping it races with them, so the trap sits in the display's own hook that turns
// errors off the wire into error events instead. Hold the display's lock (JUCE's ScopedXLock)
// for the trap's whole life, so that only the trapped requests' errors arrive meanwhile.
class XQueryErrorTrap final
{
public:
    explicit XQueryErrorTrap (_XDisplay* display);
    ~XQueryErrorTrap();

    // False where this libX11 lacks the hooks: nothing is trapped, so ask nothing that can fail.
    bool isSet() const noexcept   { return set; }

private:
    using WireToError = int (*) (_XDisplay*, void* errorEvent, void* wireError);

    static int catchQueryError (_XDisplay*, void* errorEvent, void* wireError);
    WireToError previousFor (int errorCode) const noexcept;

    _XDisplay* display;
    unsigned long firstSerial = 0;
    WireToError previousBadWindow = nullptr;
    WireToError previousBadDrawable = nullptr;
    bool set = false;

    XQueryErrorTrap (const XQueryErrorTrap&) = delete;
    XQueryErrorTrap& operator= (const XQueryErrorTrap&) = delete;
};
} // namespace TavUI
