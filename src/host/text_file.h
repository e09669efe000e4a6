#pragma once
// A DOS text file, opened through the Host for reading or for writing. Lines are written
// with CR LF; they are read up to CR LF, LF or CR, and a Ctrl-Z ends the file as it did
// on DOS. Bytes are kept as they are (code page 437). Every failure throws RunError with
// its DOS code; the error address is the caller's line.
//
// Written text goes to a new file beside the old one, which it replaces only when Close
// has put it completely on the disk: a text file abandoned (destroyed unclosed, for
// example by a run-time error) leaves the old file byte for byte and nothing beside it.
// A TextFile must not outlive the Host that opened it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/run_error.h"

namespace host_detail {
class Gate;
class Sink;
}  // namespace host_detail

class TextFile {
 public:
  // The longest line a read keeps, as the program's strings hold at most 255 characters;
  // the rest of a longer line is skipped, so no line costs more memory than this.
  static constexpr std::size_t MaxLineChars = 255;

  TextFile();  // not open
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  ~TextFile();

  bool IsOpen() const { return mode_ != Mode::Closed; }

  // The next line without its line end, cut to max_chars. Reading when Eof() is true is
  // a disk read error (100).
  std::string ReadLine(std::size_t max_chars = MaxLineChars, ErrorSite site = ErrorSite::Here());
  // True when nothing is left before the end of the file or a Ctrl-Z.
  bool Eof(ErrorSite site = ErrorSite::Here());

  void Write(std::string_view bytes, ErrorSite site = ErrorSite::Here());
  void WriteLine(std::string_view bytes = {}, ErrorSite site = ErrorSite::Here());

  // Reading: releases the file. Writing: the new text replaces the old file. The file is
  // closed afterwards also when this throws.
  void Close(ErrorSite site = ErrorSite::Here());

 private:
  friend class Host;
  enum class Mode { Closed, Reading, Writing };

  // Reading from `fd` (or, with fd -1, from an empty device such as NUL).
  TextFile(host_detail::Gate& gate, int fd);
  explicit TextFile(std::unique_ptr<host_detail::Sink> sink);

  void CheckReading(ErrorSite site) const;
  void CheckWriting(ErrorSite site) const;
  bool Fill(ErrorSite site);  // false at the end of the file
  void Release();

  Mode mode_ = Mode::Closed;
  host_detail::Gate* gate_ = nullptr;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool at_end_ = false;  // the file or a Ctrl-Z has been reached
  std::unique_ptr<host_detail::Sink> sink_;
};
