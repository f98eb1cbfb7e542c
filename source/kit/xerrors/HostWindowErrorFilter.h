#pragma once

namespace TavUI
{
// Keeps the X errors that a host's windows going away cause on JUCE's own X connection from the
// process's error handler. Inside a plug-in that handler is the host's, and GTK's or Xlib's ends
// the process; JUCE asks about the host's windows (walking up from the focused one, reading
// properties, painting, focusing) without trapping errors, and a host destroys or hides them
// whenever it likes. The errors are dropped on JUCE's display alone, in the hook Xlib keeps per
// connection for turning errors off the wire into error events: the process's handler is never
// swapped, so a host's threads and JUCE's own short traps keep their errors.
//
// Sets the filter on JUCE's display, opening it where needed, and returns whether it is there:
// false where there is no display or this libX11 lacks the hook, so ask nothing that can fail.
// Setting it again changes nothing; set it before a window of ours meets the host's.
bool filterHostWindowErrors();
} // namespace TavUI
