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

    inline void install()
    {
        auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);

        if (x11 == nullptr)
            return;

        if (auto* setHandler = reinterpret_cast<Handler (*) (Handler)> (dlsym (x11, "XSetErrorHandler")))
            setHandler (ignoreError);

        if (auto* setIoHandler = reinterpret_cast<IoHandler (*) (IoHandler)> (dlsym (x11, "XSetIOErrorHandler")))
            setIoHandler (ignoreIoError);
    }
}
