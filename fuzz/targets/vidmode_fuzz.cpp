// vidmode.dat at start-up: the two number lines are read (or the file is refused with
// code 100 or 106), and the mode read is then started on the adapter, as start-up does;
// a mode the adapter lacks is taken as its nearest one. The first key byte, when there
// is one, picks the adapter.
#include "render/video_mode.h"
#include "support/fuzz_program.h"
#include "targets.h"

void FuzzVidmode(std::span<const uint8_t> data) {
  const fuzz::SplitInput input = fuzz::SplitAtKeys(data);
  const Adapter adapter = input.keys.empty() ? Adapter::Vga : static_cast<Adapter>(input.keys[0] % 9);
  fuzz::ScratchFolder folder;
  folder.Write("vidmode.dat", input.file);
  fuzz::FuzzProgram f(folder, {}, adapter);
  try {
    RegisterGraphics(f.p);
    LoadVideoMode(f.p);
    StartGraphics(f.p, f.p.render.VideoMode);
    f.graph.RestoreCrtMode();
    if (f.graph.GetMaxX() <= 0 || f.graph.GetMaxY() <= 0) fuzz::Fault("a mode without a screen");
  } catch (const RunError& e) {
    fuzz::ExpectCode(e, {ErrorCode::DiskReadError, ErrorCode::InvalidNumericFormat}, "vidmode.dat");
  }
  if (folder.Read("vidmode.dat") != fuzz::AsText(input.file)) fuzz::Fault("reading vidmode.dat changed it");
}
