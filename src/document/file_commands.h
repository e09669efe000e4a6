#pragma once
// The file services around chart files: the directory listing and its sort, the file-name
// prompt with a listing on demand, the data-path rule, and the main-menu commands that
// erase and rename a chart file in the data directory.
#include <string>
#include <string_view>
#include <vector>

#include "document/chart_document.h"  // Text80

struct Program;

// The listing keeps at most this many names, each the file name up to its first dot, cut
// to ListedNameLength characters; further matches are read and dropped.
inline constexpr int MaxListedNames = 180;
inline constexpr std::size_t ListedNameLength = 10;
// Names go down a column to this row, then on in the next column, ListingColumnStep
// characters to the right.
inline constexpr int ListingRows = 22;
inline constexpr int ListingColumnStep = 10;

// The names that a directory listing with this pattern shows, in the order shown: cut at
// the first dot, in capitals, at most MaxListedNames, sorted.
std::vector<std::string> ListedNames(Program& p, std::string_view pattern);

// Lists the files matching the pattern (for example DataPath + "*.BAR") in columns on a
// cleared green screen; the cursor is left at column 1, row 24.
void ShowDirectory(Program& p, std::string_view pattern);

// Sorts names[first..last] in ascending byte order (a name that begins a longer one comes
// first). A quicksort, not stable: names that compare equal come in the order it leaves.
void SortNames(std::vector<std::string>& names, int first, int last);

// Asks for a file name in a window; Enter on an empty field lists the files of the
// pattern that name holds on entry (for example "*.BAR") and asks again below the
// listing. The name chosen is returned in name, with the data path in front unless it
// holds a drive or a folder; it is not put in capitals. On Esc name keeps the pattern.
// The window is closed in either case.
void AskFileName(Program& p, std::string_view data_path, Text80& name);

// The name in capitals, with the data path in front unless it holds ":", "\" or "/"
// (a name with a drive or a folder of its own). At most 80 characters.
std::string AddDataPath(std::string_view data_path, std::string_view name);

// "WIPE CHART FILE FROM DISK": lists the files of the extension in the data directory
// and erases the one named, without a question. A name that is not there is ignored; Esc
// erases nothing.
void EraseCommand(Program& p, std::string_view path, std::string_view extension);

// "RENAME CHART FILE ON DISK": asks for the old and the new name (the extension is added
// to either when it has none) and renames; a refused rename asks again, an empty answer
// or Esc ends the command.
void RenameCommand(Program& p, std::string_view path, std::string_view extension);
