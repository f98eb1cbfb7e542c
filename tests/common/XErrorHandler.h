#pragma once

#include <dlfcn.h>

// JUCE installs its X error handlers only in stand-alone applications. A test program is not
// one, so without a handler of its own Xlib's default would end the whole program on the first
// harmless error (a window already gone while a test tears down). libX11 is reached through
// dlopen, as JUCE does, so the tests link nothing new.
namespace XErrorHandler
{
    struct Event;
    using Handler   = int (*) (void*, Event*);
    using IoHandler = int (*) (void*);

    inline int ignoreError (void*, Event*) { return 0; }
    inline int ignoreIoError (void*)       { return 0; }

    inline void* libX11()
    {
        return dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    }

    // XSetErrorHandler: sets a handler (nullptr is Xlib's default) and returns the one it replaced.
    inline Handler setErrorHandler (Handler handler)
    {
        auto* x11 = libX11();
        auto* set = x11 != nullptr ? reinterpret_cast<Handler (*) (Handler)> (dlsym (x11, "XSetErrorHandler")) : nullptr;
        return set != nullptr ? set (handler) : nullptr;
    }

    // The handler in place now (Xlib's default when none was set).
    inline Handler current()
    {
        const auto handler = setErrorHandler (nullptr);
        setErrorHandler (handler);
        return handler;
    }

    inline void install()
    {
        setErrorHandler (ignoreError);

        if (auto* x11 = libX11())
            if (auto* setIoHandler = reinterpret_cast<IoHandler (*) (IoHandler)> (dlsym (x11, "XSetIOErrorHandler")))
                setIoHandler (ignoreIoError);
    }

    // For its lifetime Xlib's own handler, which ends the process on any error: what a plug-in
    // meets in a host that installs none. Puts the program's handler back after.
    class ScopedXlibDefault final
    {
    public:
        ScopedXlibDefault() : previous (setErrorHandler (nullptr)) {}
        ~ScopedXlibDefault() { setErrorHandler (previous); }

        ScopedXlibDefault (const ScopedXlibDefault&) = delete;
        ScopedXlibDefault& operator= (const ScopedXlibDefault&) = delete;

    private:
        Handler previous;
    };
}
