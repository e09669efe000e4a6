#pragma once
// The data drive and path in front of chart file names, the command that changes it, and
// DEFAULTS.CNF, which carries it from one run to the next.
#include <string_view>

struct Program;

// In the current directory, whatever the data path: one line, the data path.
inline constexpr std::string_view DefaultsFileName = "DEFAULTS.CNF";
// Created and erased again in the data directory to prove it can be written.
inline constexpr std::string_view DataPathTestFileName = "temp.tmp";
// SaveDefaults writes at most this much of the path.
inline constexpr std::size_t MaxDefaultsPathLength = 65;

// "DATA DRIVE CHANGE": edits DataPath until the directory it names can be written, ends
// it with a backslash and writes DEFAULTS.CNF.
void DataDriveChange(Program& p);

// A file can be created in the directory DataPath names: temp.tmp there is created
// (replacing any file of that name) and erased again. A failure to create is false; a
// failure to erase the file just created is a run-time error.
bool TestDataPath(Program& p);

// DEFAULTS.CNF in the current directory becomes the one line path.
void SaveDefaults(Program& p, std::string_view path);

// Start-up: the first line of DEFAULTS.CNF (at most 80 characters) becomes DataPath when
// the file is there; otherwise DataPath stays as it is (empty at start-up).
void LoadDefaults(Program& p);
