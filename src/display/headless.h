#pragma once
// The headless display: keys come from a key script, the screen goes to snapshot files
// on request, and time is a virtual clock (delays and tones take no real time; each tone
// is logged).
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/key_script.h"

struct ToneRecord {
  int hz = 0;
  int ms = 0;
};

class HeadlessDisplay : public Display {
 public:
  // graph may be null: then graphics snapshots are never written.
  HeadlessDisplay(Console& console, Graph* graph, KeyScript script, std::string snap_dir);

  void WaitForKey(Console& console) override;
  void PollKeys(Console&) override {}
  void Delay(int ms) override;
  void Sound(int hz) override;
  void NoSound() override;
  void Finish(int exit_code) override;

  // Writes the next numbered snapshot of what the screen shows; returns its base path
  // (without extension), empty when no snapshot folder was given.
  std::string WriteSnapshot();

  const std::vector<ToneRecord>& Tones() const { return tones_; }

 private:
  void CloseTone();

  Console& console_;
  Graph* graph_;
  KeyScript script_;
  std::size_t next_ = 0;
  std::string snap_dir_;
  int snapshot_number_ = 0;
  bool finished_ = false;
  int64_t clock_ms_ = 0;
  int tone_hz_ = 0;
  int64_t tone_start_ms_ = 0;
  std::vector<ToneRecord> tones_;
};

// The text screen as 25 lines of 80 characters (UTF-8) and as 25 lines of 80 two-digit
// hex attributes: what text snapshots hold.
std::string ScreenText(const Console& console);
std::string ScreenAttributes(const Console& console);
