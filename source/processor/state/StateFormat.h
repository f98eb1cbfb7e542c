#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// The names and format marks of everything KORVA stores: the parameter tree (inside the host state,
// the comparison slots and the preset files), the host state's own element and the baseline record.
namespace StateFormat
{
// The parameter tree: one "PARAM" child per parameter, its real value as decimal text.
inline const juce::Identifier parameterTreeType { "PARAMETERS_V2" };
inline const juce::Identifier paramType { "PARAM" };
inline const juce::Identifier idProperty { "id" };
inline const juce::Identifier valueProperty { "value" };

// Present, as 1, once the sidechain filters are stored on their index scale.
inline const juce::Identifier filterVersionProperty { "scFilterVersion" };
inline constexpr int filterVersion = 1;

// Whether slot A is the active one: an attribute of the host state, never kept in a slot or preset.
inline const juce::Identifier isStateAProperty { "isStateA" };

// The switch that older trees stored instead of the limiter mode.
inline constexpr const char* legacyClipperId = "Clipper";

inline constexpr const char* presetFileExtension = ".tav";

// The host state's element. Per-slot names end in the slot's letter: "STATE_A", "presetBPath".
inline const juce::Identifier hostStateRoot { "KorvaState" };
inline const juce::Identifier globalBypassOnAttribute { "globalBypassOn" };
inline const juce::Identifier uiAdvPanelOpenAttribute { "uiAdvPanelOpen" };
inline const juce::Identifier uiShortcutsEnabledAttribute { "uiShortcutsEnabled" };
inline constexpr const char* slotStatePrefix = "STATE_";
inline constexpr const char* slotBaselinePrefix = "BASELINE_";
inline constexpr const char* presetPathPrefix = "preset";
inline constexpr const char* presetPathSuffix = "Path";
inline constexpr const char* presetKeyPrefix = "presetKey";
inline constexpr const char* dirtyPrefix = "dirty";
inline constexpr const char* dirtyMaskPrefix = "dirtyMask";

// The baseline record's header and its longest parameter name.
inline constexpr std::uint32_t baselineMagic = 0x54564231;
inline constexpr std::uint16_t baselineVersion = 1;
inline constexpr int baselineMaxNameLength = 63;
} // namespace StateFormat
