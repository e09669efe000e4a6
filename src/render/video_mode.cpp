/*
 * Everything here works on the state in p.render. StartGraphics records the detected driver, the
 * highest mode number and the mode names, and ChangeVideoMode lists and checks against those, so
 * graphics must have been started before that dialog is of use. LoadVideoMode takes the mode from
 * the file when there is one and otherwise starts graphics briefly to learn it. ModeChosen decides
 * whether a requested mode overrides the detected one.
 */
#include "render/video_mode.h"

#include <string>

#include "host/host.h"
#include "numbers/number_text.h"
#include "program.h"
#include "render/graph/graph.h"
#include "shell/console/console.h"
#include "shell/dialogs/prompts.h"
#include "shell/dialogs/windows.h"

namespace {

constexpr std::size_t ModeNameLength = 20;

[[noreturn]] void GraphicsFailure(Program& p, const std::string& line) {
  p.console.WriteLn(line);
  throw ProgramExit{1};
}

// A number line may have blanks around the number, as a hand-edited file often does.
int16_t ReadIntegerLine(TextFile& file) {
  std::string line = file.ReadLine();
  // On a line of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line
  // is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  const auto value = ParseInteger(line);
  // The range is that of int16_t, so the cast below cannot change the value: 40000 fails here
  // instead of turning into -25536.
  if (!value || *value < -32768 || *value > 32767) Fail(ErrorCode::InvalidNumericFormat);
  return static_cast<int16_t>(*value);
}

// The flag comes first and the mode second, the order in which LoadVideoMode reads them back.
void WriteVideoModeFile(Program& p, bool chosen, int mode) {
  TextFile file = p.host.CreateText(VideoModeFile);
  file.WriteLine(chosen ? "1" : "0");
  file.WriteLine(FormatInteger(mode));
  file.Close();
}

}  // namespace

void RegisterGraphics(Program& p) {
  struct DriverEntry {
    BuiltinDriver driver;
    const char* name;
  };
  static const DriverEntry drivers[] = {
      {BuiltinDriver::Cga, "CGA"},  {BuiltinDriver::EgaVga, "EGA/VGA"}, {BuiltinDriver::Herc, "Herc"},
      {BuiltinDriver::Att, "AT&T"}, {BuiltinDriver::Pc3270, "PC 3270"},
  };
  for (const DriverEntry& d : drivers)
    if (p.graph.RegisterBGIdriver(d.driver) < 0)
      GraphicsFailure(p, std::string(d.name) + ": " + p.graph.GraphErrorMsg(p.graph.GraphResult()));
  struct FontEntry {
    BuiltinFont font;
    const char* name;
  };
  static const FontEntry fonts[] = {
      {BuiltinFont::Gothic, "Gothic"}, {BuiltinFont::SansSerif, "SansSerif"},
      {BuiltinFont::Small, "Small"},   {BuiltinFont::Triplex, "Triplex"},
  };
  for (const FontEntry& f : fonts)
    if (p.graph.RegisterBGIfont(f.font) < 0)
      GraphicsFailure(p, std::string(f.name) + ": " + p.graph.GraphErrorMsg(p.graph.GraphResult()));
}

void StartGraphics(Program& p, int requested_mode) {
  RenderState& r = p.render;
  p.console.SetDirectVideo(false);
  // Detect makes InitGraph find the adapter itself and report driver and mode through these two
  // variables, so GraphMode holds the detected mode afterwards.
  int driver = GraphDriverId::Detect;
  int mode = r.GraphMode;
  p.graph.InitGraph(driver, mode, "");
  r.GraphDriver = static_cast<int16_t>(driver);
  r.GraphMode = static_cast<int16_t>(mode);
  const int result = p.graph.GraphResult();
  if (result != GraphError::Ok) GraphicsFailure(p, "Graphics error: " + p.graph.GraphErrorMsg(result));
  if (requested_mode != r.GraphMode && r.ModeChosen) p.graph.SetGraphMode(requested_mode);
  // Set after any mode switch, because GetMaxX and GetMaxY follow the mode in force.
  p.graph.SetViewPort(0, 0, p.graph.GetMaxX(), p.graph.GetMaxY(), true);
  r.MaxMode = static_cast<int16_t>(p.graph.GetMaxMode());
  // Modes beyond the end of ModeNames get no name though MaxMode still counts them, so a loop over
  // the names needs both bounds.
  for (int i = 0; i <= r.MaxMode && i < static_cast<int>(r.ModeNames.size()); ++i)
    r.ModeNames[static_cast<std::size_t>(i)] = p.graph.GetModeName(i).substr(0, ModeNameLength);
}

void LoadVideoMode(Program& p) {
  RenderState& r = p.render;
  if (p.host.FileExists(VideoModeFile)) {
    TextFile file = p.host.OpenText(VideoModeFile);
    r.ModeChosen = ReadIntegerLine(file) > 0;
    // Read even when the flag is 0, so this line must hold a valid number in either case; the
    // value is then dropped and VideoMode and GraphMode stay as they were.
    const int16_t mode = ReadIntegerLine(file);
    if (r.ModeChosen) r.VideoMode = r.GraphMode = mode;
    file.Close();
    return;
  }
  // First run: detect the adapter and keep its highest mode.
  StartGraphics(p, r.VideoMode);
  int lo = 0, hi = 0;
  p.graph.GetModeRange(r.GraphDriver, lo, hi);
  r.VideoMode = r.GraphMode = static_cast<int16_t>(hi);
  // Written as chosen, so the next load takes this mode from the file and skips detection.
  WriteVideoModeFile(p, true, hi);
  p.graph.CloseGraph();
}

void ChangeVideoMode(Program& p) {
  RenderState& r = p.render;
  Console& con = p.console;
  // After an answer of N this stays false and vidmode.dat is not rewritten, so StartGraphics then
  // keeps the mode it detects.
  r.ModeChosen = false;
  OpenWindow(p, 10, 5, 70, 20, Color::White, Color::Red, true);
  con.TextColor(Color::White);
  con.WriteLn();
  con.WriteLn(" The modes available for your graphics adapter are:");
  for (int i = 0; i <= r.MaxMode && i < static_cast<int>(r.ModeNames.size()); ++i)
    con.WriteLn(" " + FormatInteger(i, 2) + " = " + r.ModeNames[static_cast<std::size_t>(i)]);
  con.WriteLn();
  con.WriteLn(" Current graph mode is " + FormatInteger(r.VideoMode));
  int lo = 0, hi = 0;
  p.graph.GetModeRange(r.GraphDriver, lo, hi);
  con.WriteLn();
  con.Write(" Do you want to set the graph screen mode? (Y/N): ");
  if (AskYesNo(p, true)) {
    r.ModeChosen = true;
    // BGI reports -1 for both bounds when it does not know the driver; the two lines turn that
    // into 0 through 1, so the loop below can end.
    if (lo < 0) lo = 0;
    if (hi < 0) hi = 1;
    con.WriteLn();
    do {
      con.WriteLn();
      con.Write(" New Mode (" + FormatInteger(lo) + " through " + FormatInteger(hi) + "): ");
      // The answer goes straight into VideoMode, which can therefore be out of range until the
      // loop ends; the file is written only after that.
      ReadIntegerAt(p, r.VideoMode, con.WhereX(), con.WhereY());
    } while (r.VideoMode < lo || r.VideoMode > hi);
    WriteVideoModeFile(p, r.ModeChosen, r.VideoMode);
    p.graph.SetGraphMode(r.VideoMode);
    p.graph.RestoreCrtMode();
  }
  CloseAllWindows(p);
}
