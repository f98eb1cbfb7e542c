#pragma once

namespace TavUI
{
// The interface's animation clock: a timer ticks about 60 times a second while something moves,
// and fades and hover levels take a quarter of a second.
inline constexpr int frameIntervalMs = 16;
inline constexpr int fadeMs = 250;
} // namespace TavUI
