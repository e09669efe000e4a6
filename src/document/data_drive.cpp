#include "document/data_drive.h"

#include <string>

#include "host/host.h"
#include "program.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {
constexpr int DataPathFieldWidth = 50;

bool EndsInSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}
}  // namespace

void DataDriveChange(Program& p) {
  Console& console = p.console;
  console.TextColor(Color::White);
  OpenWindow(p, 10, 10, 70, 15, Color::White, Color::Red, true);
  console.TextColor(Color::White);
  for (;;) {
    console.WriteLn();
    console.Write("Data drive\\path: ");
    console.WriteLn();
    // Esc ends the field like Enter: the path typed so far is tested.
    EditField(p, p.shell.DataPath, DataPathFieldWidth, console.WhereX(), console.WhereY(), /*keep=*/true);
    // An empty answer becomes the root of the current drive.
    if (!EndsInSeparator(p.shell.DataPath)) p.shell.DataPath = p.shell.DataPath.str() + "\\";
    if (TestDataPath(p)) break;
    ErrorBeep(p);
    console.WriteLn();
    console.Write("Invalid drive\\path.");
  }
  console.WriteLn();
  SaveDefaults(p, p.shell.DataPath);
  CloseWindow(p);
}

bool TestDataPath(Program& p) {
  const std::string test_file = p.shell.DataPath.str() + std::string(DataPathTestFileName);
  try {
    TextFile file = p.host.CreateText(test_file);
    file.Close();
  } catch (const RunError&) {
    return false;  // tested, not trapped: a bad path is the user's to mend
  }
  p.host.Erase(test_file);
  return true;
}

void SaveDefaults(Program& p, std::string_view path) {
  TextFile file = p.host.CreateText(DefaultsFileName);
  file.WriteLine(path.substr(0, MaxDefaultsPathLength));
  file.Close();
}

void LoadDefaults(Program& p) {
  if (!FileExists(p, DefaultsFileName)) return;
  TextFile file = p.host.OpenText(DefaultsFileName);
  // An empty file names no path: the current directory, as without the file.
  p.shell.DataPath = file.Eof() ? std::string() : file.ReadLine(TextLength);
  file.Close();
}
