#pragma once
// The PC speaker's tone as the window display plays it: a square wave of the frequency
// the program sounds, at a modest volume.
#include <cstdint>
#include <span>

inline constexpr int ToneSampleRate = 44100;
inline constexpr int16_t ToneAmplitude = 4000;  // of 32767: a beep, not a blast

// Fills samples (mono, ToneSampleRate per second) with the tone of hz (0 or less:
// silence). phase carries the wave from one buffer to the next: the part of a period
// gone, in 1/ToneSampleRate periods, so that the count stays exact.
void FillSquareWave(int hz, int& phase, std::span<int16_t> samples);
