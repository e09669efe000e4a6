/*
 * Plays a key script to the console in place of a person at the keyboard. Whenever the program
 * waits for a key, the next delivery goes in, after a snapshot if the script marks one there.
 * Delay moves a virtual clock in milliseconds, and a tone's length is how far that clock moved
 * while it sounded. A wait after the last delivery ends the program with exit code 3.
 */
#include "display/headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "render/png_snapshot.h"
#include "host/run_error.h"
#include "render/graph/graph.h"
#include "shell/console/cp437.h"

HeadlessDisplay::HeadlessDisplay(Console& console, Graph* graph, KeyScript script,
                                 std::string snap_dir)
    : console_(console), graph_(graph), script_(std::move(script)), snap_dir_(std::move(snap_dir)) {
  // The tone log tells of this run only, also in a folder used before.
  if (!snap_dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(snap_dir_ + "/tones.log", ignored);
  }
}

void HeadlessDisplay::WaitForKey(Console& console) {
  if (next_ >= script_.deliveries.size()) {
    // A snapshot mark with no key after it is honoured here, before the one that Finish writes.
    if (script_.snap_at_end) {
      script_.snap_at_end = false;
      WriteSnapshot();
    }
    // The script ran out while the program waits: the final snapshot, then exit code 3.
    Finish(3);
    throw ProgramExit{3};
  }
  const KeyDelivery& delivery = script_.deliveries[next_++];
  // Taken before the keys go in, so it shows the screen as it was when the program asked for them.
  if (delivery.snap_before) WriteSnapshot();
  Deliver(delivery, console);
}

void HeadlessDisplay::Delay(int ms) { clock_ms_ += ms; }

void HeadlessDisplay::Sound(int hz) {
  // A new tone ends the one still sounding: Sound(440), Delay(100), Sound(880) records 440 Hz for
  // 100 ms.
  CloseTone();
  tone_hz_ = hz;
  tone_start_ms_ = clock_ms_;
}

void HeadlessDisplay::NoSound() { CloseTone(); }

void HeadlessDisplay::CloseTone() {
  // Zero means silence, so a second NoSound, or Finish after NoSound, records nothing.
  if (tone_hz_ == 0) return;
  const ToneRecord tone{tone_hz_, static_cast<int>(clock_ms_ - tone_start_ms_)};
  tones_.push_back(tone);
  tone_hz_ = 0;
  if (!snap_dir_.empty()) {
    std::ofstream log(snap_dir_ + "/tones.log", std::ios::app | std::ios::binary);
    log << tone.hz << ' ' << tone.ms << '\n';
  }
}

void HeadlessDisplay::Finish(int /*exit_code*/) {
  // Only the first call writes the last snapshot; later calls do nothing.
  if (finished_) return;
  finished_ = true;
  CloseTone();
  WriteSnapshot();
}

std::string ScreenText(const Console& console) {
  std::string out;
  out.reserve(25 * 81 * 3);
  char utf8[4];
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenColumns; ++col) {
      const int n = cp437::EncodeUtf8(cp437::ToUnicode[console.CharAt(col, row)], utf8);
      out.append(utf8, static_cast<std::size_t>(n));
    }
    out.push_back('\n');
  }
  return out;
}

std::string ScreenAttributes(const Console& console) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(25 * 161);
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenColumns; ++col) {
      const uint8_t a = console.AttrAt(col, row);
      // High four bits first: attribute 0x1E is written as "1E".
      out.push_back(hex[a >> 4]);
      out.push_back(hex[a & 15]);
    }
    out.push_back('\n');
  }
  return out;
}

std::string HeadlessDisplay::WriteSnapshot() {
  if (snap_dir_.empty()) return {};
  char name[16];
  std::snprintf(name, sizeof name, "%03d", ++snapshot_number_);
  const std::string base = snap_dir_ + "/" + name;
  // A graphics screen gives one file, a text screen two with the same number.
  if (graph_ != nullptr && graph_->InGraphics()) {
    WritePngSnapshot(*graph_, base + ".png");
  } else {
    std::ofstream(base + ".txt", std::ios::binary) << ScreenText(console_);
    std::ofstream(base + ".attr", std::ios::binary) << ScreenAttributes(console_);
  }
  return base;
}
