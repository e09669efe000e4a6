#pragma once
// What a back end needs from the screen and keyboard while it writes: whether a key is
// waiting (the user stops the output by pressing one), the progress text, and the moving
// marker line. The program draws these on the graphics screen; tests record them.
#include <cstdint>
#include <string_view>

class HardcopyMonitor {
 public:
  virtual ~HardcopyMonitor() = default;
  virtual bool KeyPending() = 0;
  // Reads the pending key (the film output reads and ignores keys other than Esc).
  virtual uint8_t ReadKey() = 0;
  // The progress text in the strip at the top of the screen.
  virtual void ShowText(std::string_view text) = 0;
  // A line across the screen at row y in exclusive-or: drawn again, it vanishes.
  virtual void MarkRow(int y) = 0;
};

// A monitor for output nobody watches: no keys, nothing drawn.
class QuietMonitor : public HardcopyMonitor {
 public:
  bool KeyPending() override { return false; }
  uint8_t ReadKey() override { return 0; }
  void ShowText(std::string_view) override {}
  void MarkRow(int) override {}
};
