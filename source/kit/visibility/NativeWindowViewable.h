#pragma once

namespace TavUI
{
// Whether the window system shows a native window: false while the window or any window above
// it is unmapped (hosts hide a plug-in's window that way, behind JUCE's back), true where there
// is nothing to ask.
bool isNativeWindowViewable (void* nativeHandle);
} // namespace TavUI
