// The tone as samples: a square wave of the frequency sounded, continuing from buffer to
// buffer, silence when the tone is off.
#include "display/private/window_tone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The wave as '+' and '-' (and '0' for silence), one character per sample.
std::string Shape(const std::vector<int16_t>& samples) {
  std::string shape;
  for (int16_t s : samples)
    shape += s == ToneAmplitude ? '+' : s == -ToneAmplitude ? '-' : s == 0 ? '0' : '?';
  return shape;
}

TEST(WindowTone, SquareWaveOfTheFrequency) {
  // 4410 Hz at 44100 samples a second: ten samples a period, five up and five down.
  std::vector<int16_t> samples(25);
  int phase = 0;
  FillSquareWave(4410, phase, samples);
  EXPECT_EQ(Shape(samples), "+++++-----+++++-----+++++");
  // The next buffer goes on where this one stopped.
  FillSquareWave(4410, phase, samples);
  EXPECT_EQ(Shape(samples), "-----+++++-----+++++-----");
}

TEST(WindowTone, LowToneHasLongHalves) {
  // 220 Hz, the error beep: a period of 200.45 samples, so halves of 100 or 101.
  std::vector<int16_t> samples(44100);
  int phase = 0;
  FillSquareWave(220, phase, samples);
  int rises = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] > 0;
  EXPECT_EQ(rises, 219);  // 220 periods in the second, the first one starting high
  EXPECT_EQ(Shape({samples.begin(), samples.begin() + 102}), std::string(101, '+') + "-");
}

TEST(WindowTone, OffIsSilenceAndRestartsThePeriod) {
  std::vector<int16_t> samples(4);
  int phase = 0;
  FillSquareWave(4410, phase, samples);
  FillSquareWave(0, phase, samples);
  EXPECT_EQ(Shape(samples), "0000");
  FillSquareWave(4410, phase, samples);
  EXPECT_EQ(Shape(samples), "++++");
}

}  // namespace
