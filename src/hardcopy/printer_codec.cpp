/*
 * Turns one printer entry from its disk bytes into a PrinterDriverRecord and back. Both directions
 * use the same table of offsets, so a field is read from where it was written. RecordReader looks
 * into bytes the caller owns, while RecordWriter fills an array of its own that is handed out once
 * the fields are set. Decoding has no error result: a value too large for its field is cut or
 * lowered, and the entry is still used.
 */
#include "hardcopy/printer_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "host/run_error.h"

namespace {

// Field offsets of the 181-byte entry.
namespace At {
// An offset is the one before it plus that field's size: a text takes 21 bytes (0 to 21), an
// integer 2 (21 to 23), the pin table 8 (159 to 167), a flag or count 1, a real 6 (169 to 175).
constexpr std::size_t PrinterName = 0;
constexpr std::size_t Selection = 21;
constexpr std::size_t UprightSize = 23;
constexpr std::size_t SidewaysSize = 25;
constexpr std::size_t MaxWidth = 27;
constexpr std::size_t UprightMargin = 29;
constexpr std::size_t SidewaysMargin = 31;
constexpr std::size_t InitCode = 33;
constexpr std::size_t GraphicsCode = 54;
// On disk the B code comes before the A code, with the reset and setup codes between them.
constexpr std::size_t EndLineCodeB = 75;
constexpr std::size_t ResetCode = 96;
constexpr std::size_t SetupCode = 117;
constexpr std::size_t EndLineCodeA = 138;
constexpr std::size_t PinBits = 159;
constexpr std::size_t PinsMinusOne = 167;
constexpr std::size_t ModeFlag = 168;
constexpr std::size_t MaxImageWidth = 169;
constexpr std::size_t MaxImageHeight = 175;
constexpr std::size_t End = 181;
}  // namespace At
// Ties the end of the last field to the record size; the offsets in between have to be kept in
// step by hand.
static_assert(At::End == PrinterDriverRecordSize);

// Characters in a text field without its length byte: 20 + 1 is the step of 21 between the text
// offsets.
constexpr std::size_t TextField = 20;

class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t, PrinterDriverRecordSize> bytes) : bytes_(bytes) {}
  int16_t integer(std::size_t at) const {
    // Low byte first. The way through uint16_t keeps the sign: bytes FF FF make 65535, which
    // becomes -1.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)));
  }
  std::string text(std::size_t at) const {
    // A damaged length byte, say 200, would otherwise read on into the fields behind this one.
    const std::size_t length = std::min<std::size_t>(bytes_[at], TextField);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at + 1), length);
  }
  double real(std::size_t at) const {
    Real48Bytes r;
    std::memcpy(r.data(), bytes_.data() + at, r.size());
    return Real48ToDouble(r);
  }
  uint8_t byte(std::size_t at) const { return bytes_[at]; }

 private:
  std::span<const uint8_t, PrinterDriverRecordSize> bytes_;
};

// The setters return the writer so that calls can be chained; their order is free, since a value
// goes to its own offset.
class RecordWriter {
 public:
  RecordWriter& integer(std::size_t at, int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    bytes_[at] = static_cast<uint8_t>(v & 0xFF);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
    return *this;
  }
  RecordWriter& text(std::size_t at, std::string_view value) {
    const std::size_t length = std::min(value.size(), TextField);
    bytes_[at] = static_cast<uint8_t>(length);
    std::memcpy(bytes_.data() + at + 1, value.data(), length);
    return *this;
  }
  RecordWriter& real(std::size_t at, double value) {
    const Real48Bytes r = DoubleToReal48(value);
    std::memcpy(bytes_.data() + at, r.data(), r.size());
    return *this;
  }
  RecordWriter& byte(std::size_t at, uint8_t value) {
    bytes_[at] = value;
    return *this;
  }
  const RecordBytes& bytes() const { return bytes_; }

 private:
  // Starts as zeros because text() copies just the characters in use; the tail of a field keeps
  // these zeros.
  RecordBytes bytes_{};
};

}  // namespace

// The fixed-size span makes the caller vouch for 181 bytes, so no length is checked here.
PrinterDriverRecord DecodePrinterRecord(std::span<const uint8_t, PrinterDriverRecordSize> bytes) {
  const RecordReader in(bytes);
  PrinterDriverRecord r;
  r.PrinterName = in.text(At::PrinterName);
  r.Selection = in.integer(At::Selection);
  r.UprightSize = in.integer(At::UprightSize);
  r.SidewaysSize = in.integer(At::SidewaysSize);
  r.MaxWidth = in.integer(At::MaxWidth);
  r.UprightMargin = in.integer(At::UprightMargin);
  r.SidewaysMargin = in.integer(At::SidewaysMargin);
  r.InitCode = in.text(At::InitCode);
  r.GraphicsCode = in.text(At::GraphicsCode);
  r.EndLineCodeB = in.text(At::EndLineCodeB);
  r.ResetCode = in.text(At::ResetCode);
  r.SetupCode = in.text(At::SetupCode);
  r.EndLineCodeA = in.text(At::EndLineCodeA);
  for (std::size_t i = 0; i < r.PinBits.size(); ++i) r.PinBits[i] = in.byte(At::PinBits + i);
  // The print head has at most 8 pins: a larger count would read past the pin table.
  r.PinsMinusOne = std::min<uint8_t>(in.byte(At::PinsMinusOne), 7);
  r.ModeFlag = in.byte(At::ModeFlag) != 0;
  r.MaxImageWidth = in.real(At::MaxImageWidth);
  r.MaxImageHeight = in.real(At::MaxImageHeight);
  return r;
}

RecordBytes EncodePrinterRecord(const PrinterDriverRecord& r) {
  RecordWriter out;
  out.text(At::PrinterName, r.PrinterName)
      .integer(At::Selection, r.Selection)
      .integer(At::UprightSize, r.UprightSize)
      .integer(At::SidewaysSize, r.SidewaysSize)
      .integer(At::MaxWidth, r.MaxWidth)
      .integer(At::UprightMargin, r.UprightMargin)
      .integer(At::SidewaysMargin, r.SidewaysMargin)
      .text(At::InitCode, r.InitCode)
      .text(At::GraphicsCode, r.GraphicsCode)
      .text(At::EndLineCodeB, r.EndLineCodeB)
      .text(At::ResetCode, r.ResetCode)
      .text(At::SetupCode, r.SetupCode)
      .text(At::EndLineCodeA, r.EndLineCodeA);
  for (std::size_t i = 0; i < r.PinBits.size(); ++i) out.byte(At::PinBits + i, r.PinBits[i]);
  // Written as held, without the limit that decoding applies: a 9 here would be read back as 7.
  out.byte(At::PinsMinusOne, r.PinsMinusOne)
      .byte(At::ModeFlag, r.ModeFlag ? 1 : 0)
      .real(At::MaxImageWidth, r.MaxImageWidth)
      .real(At::MaxImageHeight, r.MaxImageHeight);
  return out.bytes();
}
