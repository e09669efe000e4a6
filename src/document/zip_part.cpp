/*
 * Replaces the content of one named entry in a zip archive held in memory. EditZipPart parses the
 * archive into entries by way of its central directory, unpacks the matching one, hands its text
 * to the callback and, if that agrees, packs the text and writes all entries out again. The other
 * entries keep their compressed bytes and are never inflated. The caller's string is assigned as
 * the last step, so a false return leaves it as it was.
 */
#include "document/private/zip_part.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace document_detail {

namespace {

// Signatures are compared as numbers read low byte first: 0x04034b50 stands in the archive as 50
// 4B 03 04, the letters PK and two type bytes.
constexpr uint32_t LocalHeaderSignature = 0x04034b50;
constexpr uint32_t CentralHeaderSignature = 0x02014b50;
constexpr uint32_t EndSignature = 0x06054b50;
// Sizes of the fixed parts only; the name and the other variable fields follow them.
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t CentralHeaderSize = 46;
constexpr std::size_t EndRecordSize = 22;
constexpr uint16_t Deflated = 8;
// When set, the checksum and sizes follow the data instead of standing in the local header.
constexpr uint16_t DataDescriptorFlag = 1 << 3;

// Little-endian read from the highest byte down: the bytes 34 12 with size 2 give 0x1234. It
// checks no bounds, so callers test the range first. The cast to uint8_t keeps bytes above 127
// from being sign-extended.
uint32_t Get(std::string_view bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void Put(std::string& out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i, value >>= 8) out += static_cast<char>(value & 0xFF);
}

// Numeric fields hold the raw header values. Extra fields and entry comments are not kept, so a
// rewritten archive has none.
struct Entry {
  std::string name;
  uint16_t version_needed = 20, flags = 0, method = 0, time = 0, date = 0;
  uint32_t crc = 0, compressed_size = 0, size = 0, external_attributes = 0;
  std::string data;  // compressed
};

// The size from the directory fixes the output buffer, and one call must fill it exactly.
std::optional<std::string> Inflate(std::string_view data, uint32_t size) {
  std::string out(size, '\0');
  z_stream z{};
  // Negative window bits select raw deflate without zlib header or checksum, the form zip entries
  // use.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  // A stream longer than size never reaches its end, and a shorter one leaves total_out too small;
  // both are refused.
  if (status != Z_STREAM_END || z.total_out != size) return std::nullopt;
  return out;
}

std::string Deflate(std::string_view data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound is the worst case for this input, so a single Z_FINISH call has room; the string
  // is cut to the real length afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::optional<std::vector<Entry>> ReadEntries(std::string_view zip) {
  if (zip.size() < EndRecordSize) return std::nullopt;
  // The end record is the last thing in an archive without a comment, as ours are.
  const std::size_t end = zip.size() - EndRecordSize;
  if (Get(zip, end, 4) != EndSignature) return std::nullopt;
  const uint32_t count = Get(zip, end + 10, 2);
  std::size_t at = Get(zip, end + 16, 4);
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    if (at + CentralHeaderSize > zip.size() || Get(zip, at, 4) != CentralHeaderSignature) return std::nullopt;
    Entry e;
    e.version_needed = static_cast<uint16_t>(Get(zip, at + 6, 2));
    // The rewritten local header carries checksum and sizes itself and no descriptor follows the
    // data, so the bit must go.
    e.flags = static_cast<uint16_t>(Get(zip, at + 8, 2) & ~DataDescriptorFlag);
    e.method = static_cast<uint16_t>(Get(zip, at + 10, 2));
    e.time = static_cast<uint16_t>(Get(zip, at + 12, 2));
    e.date = static_cast<uint16_t>(Get(zip, at + 14, 2));
    e.crc = Get(zip, at + 16, 4);
    e.compressed_size = Get(zip, at + 20, 4);
    e.size = Get(zip, at + 24, 4);
    const std::size_t name_length = Get(zip, at + 28, 2);
    const std::size_t extra_length = Get(zip, at + 30, 2);
    const std::size_t comment_length = Get(zip, at + 32, 2);
    e.external_attributes = Get(zip, at + 38, 4);
    const std::size_t local = Get(zip, at + 42, 4);
    if (at + CentralHeaderSize + name_length > zip.size()) return std::nullopt;
    e.name = std::string(zip.substr(at + CentralHeaderSize, name_length));
    at += CentralHeaderSize + name_length + extra_length + comment_length;
    if (local + LocalHeaderSize > zip.size() || Get(zip, local, 4) != LocalHeaderSignature) return std::nullopt;
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // With a name of 10 bytes and no extra field the data starts 40 bytes after the header.
    const std::size_t data = local + LocalHeaderSize + Get(zip, local + 26, 2) + Get(zip, local + 28, 2);
    if (data + e.compressed_size > zip.size()) return std::nullopt;
    e.data = std::string(zip.substr(data, e.compressed_size));
    entries.push_back(std::move(e));
  }
  return entries;
}

// These 26 bytes run in the same order in both headers: with the signature they make the 30 of a
// local header.
void LocalOrCentralFields(std::string& out, const Entry& e) {
  Put(out, e.version_needed, 2);
  Put(out, e.flags, 2);
  Put(out, e.method, 2);
  Put(out, e.time, 2);
  Put(out, e.date, 2);
  Put(out, e.crc, 4);
  Put(out, e.compressed_size, 4);
  Put(out, e.size, 4);
  Put(out, static_cast<uint32_t>(e.name.size()), 2);
  Put(out, 0, 2);  // extra field length
}

std::string WriteEntries(const std::vector<Entry>& entries) {
  std::string out;
  std::vector<uint32_t> offsets;
  for (const Entry& e : entries) {
    offsets.push_back(static_cast<uint32_t>(out.size()));
    Put(out, LocalHeaderSignature, 4);
    LocalOrCentralFields(out, e);
    out += e.name;
    out += e.data;
  }
  const std::size_t directory = out.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    Put(out, CentralHeaderSignature, 4);
    Put(out, 20, 2);  // made by: version 2.0
    LocalOrCentralFields(out, e);
    Put(out, 0, 2);  // comment length
    Put(out, 0, 2);  // disk number
    Put(out, 0, 2);  // internal attributes
    Put(out, e.external_attributes, 4);
    Put(out, offsets[i], 4);
    out += e.name;
  }
  // Measured before the end record is appended, which does not belong to the directory.
  const std::size_t directory_size = out.size() - directory;
  Put(out, EndSignature, 4);
  Put(out, 0, 2);  // this disk
  Put(out, 0, 2);  // the directory's disk
  Put(out, static_cast<uint32_t>(entries.size()), 2);
  Put(out, static_cast<uint32_t>(entries.size()), 2);
  Put(out, static_cast<uint32_t>(directory_size), 4);
  Put(out, static_cast<uint32_t>(directory), 4);
  Put(out, 0, 2);  // comment length
  return out;
}

}  // namespace

bool EditZipPart(std::string& zip, std::string_view part, const std::function<bool(std::string&)>& edit) {
  std::optional<std::vector<Entry>> entries = ReadEntries(zip);
  if (!entries) return false;
  for (Entry& e : *entries) {
    if (e.name != part) continue;
    std::optional<std::string> text = e.method == Deflated ? Inflate(e.data, e.size)
                                      : e.method == 0      ? std::optional<std::string>(e.data)
                                                           : std::nullopt;
    if (!text || !edit(*text)) return false;
    // A stored entry becomes a deflated one here, so method, both sizes and checksum must change
    // together. The checksum covers the unpacked text.
    e.method = Deflated;
    e.data = Deflate(*text);
    e.compressed_size = static_cast<uint32_t>(e.data.size());
    e.size = static_cast<uint32_t>(text->size());
    e.crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text->data()), static_cast<uInt>(text->size())));
    zip = WriteEntries(*entries);
    return true;
  }
  return false;
}

}  // namespace document_detail
