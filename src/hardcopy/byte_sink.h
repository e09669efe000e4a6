#pragma once
// Where a back end's bytes go: a growable buffer that, when given an output stream,
// hands its bytes on in blocks as they come, so that a long dump is never held whole.
#include <cstdint>
#include <string_view>
#include <vector>

class OutputStream;

class ByteSink {
 public:
  ByteSink() = default;
  explicit ByteSink(OutputStream* stream) : stream_(stream) {}

  ByteSink& put(uint8_t byte) {
    bytes_.push_back(byte);
    if (bytes_.size() >= BlockBytes) Flush();
    return *this;
  }
  ByteSink& repeat(uint8_t byte, int count);  // nothing for a count below 1
  ByteSink& text(std::string_view bytes);
  ByteSink& esc(std::string_view bytes) { return put(27).text(bytes); }  // an escape sequence
  ByteSink& decimal(long value);                                          // digits, "-" if negative
  ByteSink& word_le(int value);  // 16 bits, low byte first
  ByteSink& word_be(int value);  // 16 bits, high byte first

  // Hands what is buffered to the stream (without a stream, keeps it).
  void Flush();
  // Everything written, when there is no stream; with one, what is not yet handed on.
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  uint64_t written() const { return handed_on_ + bytes_.size(); }

 private:
  static constexpr std::size_t BlockBytes = 64 * 1024;

  OutputStream* stream_ = nullptr;
  std::vector<uint8_t> bytes_;
  uint64_t handed_on_ = 0;
};
