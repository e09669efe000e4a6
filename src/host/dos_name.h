#pragma once
// DOS file-name rules that need no disk: device names and eight-plus-three patterns.
#include <string>
#include <string_view>

// The DOS devices a name can reach instead of a file.
enum class Device { None, Nul, Prn, Lst, Lpt1, Lpt2, Lpt3, Com1, Com2, Aux };

// The device a DOS name reaches: its last component, without extension and without a
// trailing colon, compared in capitals, in any folder ("C:\CHARTS\prn.bar" is PRN).
Device DeviceNamed(std::string_view dos_name);

// The device's own name in capitals ("LPT1"); empty for Device::None.
std::string_view DeviceName(Device device);

// True for the devices that print: everything but NUL.
inline bool IsPrintRoute(Device device) { return device != Device::None && device != Device::Nul; }

// A file name matched against a DOS pattern, without regard to case. The name and the
// extension (after the last dot; none without a dot) are matched separately: "*" stands
// for any run of characters, "?" for one character or, at the end of its part, for none
// ("*.BA?" takes CHART.BAK and CHART.BA). A pattern without a dot takes only names
// without an extension.
bool MatchDosPattern(std::string_view pattern, std::string_view file_name);

// The characters A-Z and a-z compared without regard to case; all other bytes as they
// are (names are code page 437 bytes, which DOS folded only through a country table).
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
