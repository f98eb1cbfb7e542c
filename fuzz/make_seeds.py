#!/usr/bin/env python3
"""Writes small seed corpora for the fuzz drivers: one folder per driver under the given folder.

The host-state seeds are states in the form the plug-in saves (JUCE binary XML holding both slots
and their baselines in JUCE's own base-64), so the fuzzer starts from inputs that get past the
first checks.
"""
import os
import struct
import sys

TABLE = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
PARAMS = [("Attack", "5.0"), ("Bypass", "0.0"), ("Depth", "0.0"), ("Detail", "0.0"), ("Drive", "0.0"),
          ("DualMono", "0.0"), ("HPF_SC", "0.0"), ("InGain", "0.0"), ("LPF_SC", "191.0"), ("MOD", "0.0"),
          ("Mix", "1.0"), ("OutGain", "0.0"), ("RatioFloat", "4.0"), ("Release", "10.0"),
          ("ReleaseShape", "0.5"), ("SafeLimiterMode", "1.0"), ("TRAFO1", "1.0"), ("TRAFO2", "1.0")]
TRACKED = ["InGain", "OutGain", "Attack", "Release", "RatioFloat", "Drive", "Detail", "Depth", "ReleaseShape",
           "Mix", "DualMono", "MOD", "SafeLimiterMode", "HPF_SC", "LPF_SC", "TRAFO1", "TRAFO2"]


def juce_base64(data: bytes) -> str:
    bits = int.from_bytes(data, "little")
    count = (len(data) * 8 + 5) // 6
    return str(len(data)) + "." + "".join(TABLE[(bits >> (6 * i)) & 63] for i in range(count))


def binary_xml(text: str) -> bytes:
    body = text.encode("utf-8")
    return struct.pack("<II", 0x21324356, len(body)) + body + b"\0"


def parameter_tree(version=' scFilterVersion="1"'):
    children = "".join('<PARAM id="%s" value="%s"/>' % p for p in PARAMS)
    return '<?xml version="1.0" encoding="UTF-8"?><PARAMETERS_V2%s>%s</PARAMETERS_V2>' % (version, children)


def baseline(value=0.5) -> bytes:
    record = struct.pack("<IHH", 0x54564231, 1, len(TRACKED))
    for name in TRACKED:
        record += struct.pack("<H", len(name)) + name.encode() + struct.pack("<f", value)
    return record


def host_state(active_a="1", version=' scFilterVersion="1"') -> bytes:
    slot = juce_base64(binary_xml(parameter_tree()))
    base = juce_base64(baseline())
    text = ('<?xml version="1.0" encoding="UTF-8"?><KorvaState%s isStateA="%s" globalBypassOn="0" '
            'uiAdvPanelOpen="0" uiShortcutsEnabled="1" presetAPath="Factory/Default" presetBPath="" '
            'presetKeyA="Factory/Default" presetKeyB="" dirtyA="1" dirtyB="0" dirtyMaskA="5" dirtyMaskB="0">'
            '<STATE_A>%s</STATE_A><STATE_B>%s</STATE_B><BASELINE_A>%s</BASELINE_A><BASELINE_B>%s</BASELINE_B>'
            '</KorvaState>' % (version, active_a, slot, slot, base, base))
    return binary_xml(text)


def main(root):
    seeds = {
        "preset": {},
        "host-state": {"saved": host_state(), "slot-b": host_state("0"), "unversioned": host_state(version=""),
                       "legacy": binary_xml(parameter_tree())},
        "baseline": {"record": baseline(), "ones": baseline(1.0)},
        "base64": {"record": juce_base64(baseline()).encode(), "empty": b"0.", "short": juce_base64(b"ab").encode()},
        "value-text": {name: text.encode() for name, text in
                       [("db", " -6.5 dB"), ("khz", "2.5 kHz"), ("ratio", "4:1"), ("all", "ALL"), ("off", "Off"),
                        ("percent", "50%"), ("decimal", "-1.5e-3")]},
    }
    presets = os.path.join(os.path.dirname(__file__), "..", "resources", "presets")
    for name in sorted(os.listdir(presets)):
        with open(os.path.join(presets, name), "rb") as f:
            seeds["preset"][name] = f.read()

    for driver, files in seeds.items():
        folder = os.path.join(root, driver)
        os.makedirs(folder, exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/fuzz/seeds")
