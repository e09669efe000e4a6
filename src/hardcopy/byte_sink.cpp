/*
 * Breaks repeats, text, numbers and 16-bit words into single bytes for put, which hands full
 * blocks to the stream through Flush.
 */
#include "hardcopy/byte_sink.h"

#include <span>
#include <string>

#include "host/output_stream.h"

ByteSink& ByteSink::repeat(uint8_t byte, int count) {
  for (int i = 0; i < count; ++i) put(byte);
  return *this;
}

ByteSink& ByteSink::text(std::string_view bytes) {
  for (char c : bytes) put(static_cast<uint8_t>(c));
  return *this;
}

ByteSink& ByteSink::decimal(long value) { return text(std::to_string(value)); }

ByteSink& ByteSink::word_le(int value) {
  // Keeps the low 16 bits: 300 goes out as 0x2C, 0x01, and -1 as 0xFF, 0xFF.
  const auto v = static_cast<uint16_t>(value);
  return put(static_cast<uint8_t>(v & 0xFF)).put(static_cast<uint8_t>(v >> 8));
}

ByteSink& ByteSink::word_be(int value) {
  const auto v = static_cast<uint16_t>(value);
  return put(static_cast<uint8_t>(v >> 8)).put(static_cast<uint8_t>(v & 0xFF));
}

void ByteSink::Flush() {
  if (stream_ == nullptr || bytes_.empty()) return;
  stream_->Write(std::span<const uint8_t>(bytes_.data(), bytes_.size()));
  // Counted before the buffer is emptied, so written() gives the same total before and after a
  // flush.
  handed_on_ += bytes_.size();
  bytes_.clear();
}
