/*
 * Reads or writes DOS-style text: reading pulls blocks through the gate into a buffer, writing
 * hands bytes to a sink. Eof and ReadLine both go through Fill, which reads again only when the
 * buffer is used up. A Ctrl-Z ends the text even if bytes follow it. A replacement file takes its
 * target's place only when Close commits the sink; destruction before that abandons it.
 */
#include "host/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/private/gate.h"
#include "host/private/sinks.h"

namespace {
constexpr std::size_t ReadBufferBytes = 64 * 1024;
constexpr char CtrlZ = 26;
}  // namespace

TextFile::TextFile() = default;
TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }
TextFile::~TextFile() { Release(); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    Release();
    mode_ = other.mode_;
    gate_ = other.gate_;
    fd_ = other.fd_;
    buffer_ = std::move(other.buffer_);
    position_ = other.position_;
    length_ = other.length_;
    at_end_ = other.at_end_;
    sink_ = std::move(other.sink_);
    other.mode_ = Mode::Closed;
    other.fd_ = -1;
  }
  return *this;
}

TextFile::TextFile(host_detail::Gate& gate, int fd)
    : mode_(Mode::Reading), gate_(&gate), fd_(fd), at_end_(fd < 0) {
  if (fd >= 0) buffer_.resize(ReadBufferBytes);
}

TextFile::TextFile(std::unique_ptr<host_detail::Sink> sink) : mode_(Mode::Writing), sink_(std::move(sink)) {}

void TextFile::Release() {
  // A failed close is ignored here: this runs in the destructor and the noexcept move, where a
  // throw would end the program.
  if (fd_ >= 0 && gate_ != nullptr) (void)gate_->Close(fd_);
  fd_ = -1;
  sink_.reset();  // an unclosed new file is removed, the old one stays
  mode_ = Mode::Closed;
}

void TextFile::CheckReading(ErrorSite site) const {
  if (mode_ == Mode::Closed) Fail(ErrorCode::FileNotOpen, site);
  if (mode_ != Mode::Reading) Fail(ErrorCode::FileNotOpenForInput, site);
}

void TextFile::CheckWriting(ErrorSite site) const {
  if (mode_ == Mode::Closed) Fail(ErrorCode::FileNotOpen, site);
  if (mode_ != Mode::Writing) Fail(ErrorCode::FileNotOpenForOutput, site);
}

bool TextFile::Fill(ErrorSite site) {
  if (position_ < length_) return true;
  if (at_end_) return false;
  ssize_t n = gate_->Read(fd_, buffer_.data(), buffer_.size());
  if (n < 0) Fail(host_detail::DosCodeFor(errno, false), site);
  position_ = 0;
  length_ = static_cast<std::size_t>(n);
  if (n == 0) {
    at_end_ = true;
    return false;
  }
  return true;
}

bool TextFile::Eof(ErrorSite site) {
  CheckReading(site);
  if (!Fill(site)) return true;
  if (buffer_[position_] == CtrlZ) {
    at_end_ = true;
    // With position_ equal to length_ and at_end_ set, each later Fill returns false without
    // reading another block.
    length_ = position_;  // nothing after a Ctrl-Z belongs to the text
    return true;
  }
  return false;
}

std::string TextFile::ReadLine(std::size_t max_chars, ErrorSite site) {
  if (Eof(site)) Fail(ErrorCode::DiskReadError, site);
  std::string line;
  while (Fill(site)) {
    const char* start = buffer_.data() + position_;
    std::size_t available = length_ - position_;
    std::size_t run = 0;
    while (run < available && start[run] != '\r' && start[run] != '\n' && start[run] != CtrlZ) ++run;
    // Characters beyond max_chars are consumed but dropped: with a limit of 5, "abcdefgh" gives
    // "abcde" and the next call starts on the next line.
    if (line.size() < max_chars) line.append(start, std::min(run, max_chars - line.size()));
    position_ += run;
    if (run == available) continue;  // the line goes on in the next block
    char end = buffer_[position_];
    if (end == CtrlZ) break;  // the next Eof sees it
    ++position_;
    // The CR may be the last byte of one block and its LF the first of the next, so Fill comes
    // first; otherwise that LF would read as an extra empty line.
    if (end == '\r' && Fill(site) && buffer_[position_] == '\n') ++position_;
    break;
  }
  return line;
}

void TextFile::Write(std::string_view bytes, ErrorSite site) {
  CheckWriting(site);
  sink_->Write(bytes, site);
}

void TextFile::WriteLine(std::string_view bytes, ErrorSite site) {
  CheckWriting(site);
  sink_->Write(bytes, site);
  sink_->Write("\r\n", site);
}

void TextFile::Close(ErrorSite site) {
  if (mode_ == Mode::Closed) Fail(ErrorCode::FileNotOpen, site);
  if (mode_ == Mode::Writing) {
    auto sink = std::move(sink_);
    // Closed before Commit, which may throw: the local sink is then destroyed on the way out, and
    // a second Close reports FileNotOpen.
    mode_ = Mode::Closed;
    sink->Commit(site);
    return;
  }
  int fd = fd_;
  fd_ = -1;
  mode_ = Mode::Closed;
  buffer_.clear();
  buffer_.shrink_to_fit();
  if (fd >= 0 && gate_->Close(fd) != 0) Fail(host_detail::DosCodeFor(errno, false), site);
}
