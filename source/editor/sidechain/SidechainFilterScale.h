#pragma once

// The sidechain filters' index scales as the editor's filter controls see them: hertz in, index
// out and back. "HPF_SC" index 0 is off and i (1..241) is i + 9 Hz; "LPF_SC" index 191 is off
// and i (0..190) is 1000 + 100 i Hz. Off is 0 Hz on the control's side.
namespace SidechainFilterScale
{
float hpfHzForIndex (int index) noexcept;
int hpfIndexForHz (float hz) noexcept;
float lpfHzForIndex (int index) noexcept;
int lpfIndexForHz (float hz) noexcept;
} // namespace SidechainFilterScale
