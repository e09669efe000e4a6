#pragma once
// A stream of raw bytes to a printer route, a device or a hardcopy file, opened through
// the Host on a DOS name. Every byte value reaches its place unchanged.
//
// - NUL discards.
// - PRN, LST, LPT1-LPT3, COM1, COM2 and AUX are print routes: one raw print job per
//   run of the print client, started on the first byte and ended by EndJob or Close.
//   A client that cannot be started, ends early, leaves bytes unread or stops reading
//   is the printer off line (160).
// - Any other name is a file, written beside the old one and put in its place by Close
//   (see TextFile); a Linux character device named by its path is written directly.
// An OutputStream must not outlive the Host that opened it.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "host/run_error.h"

namespace host_detail {
class Sink;
}

class OutputStream {
 public:
  OutputStream();  // not open
  OutputStream(OutputStream&&) noexcept;
  OutputStream& operator=(OutputStream&&) noexcept;
  ~OutputStream();  // unclosed: a file is abandoned, a print job ends

  bool IsOpen() const { return sink_ != nullptr; }
  bool IsPrintRoute() const;

  void Write(std::string_view bytes, ErrorSite site = ErrorSite::Here());
  void Write(std::span<const std::uint8_t> bytes, ErrorSite site = ErrorSite::Here());
  void Put(std::uint8_t byte, ErrorSite site = ErrorSite::Here());
  // Hands what is buffered to the file, device or print client.
  void Flush(ErrorSite site = ErrorSite::Here());
  // The end of one print job (the network end-of-job call of the PC): the client gets
  // the end of its input and is waited for; the next byte starts a new job. For a file or
  // device the same as Flush. The stream stays open.
  void EndJob(ErrorSite site = ErrorSite::Here());
  // Ends the job or completes the file; the stream is closed afterwards also when this
  // throws.
  void Close(ErrorSite site = ErrorSite::Here());

 private:
  friend class Host;
  explicit OutputStream(std::unique_ptr<host_detail::Sink> sink);
  host_detail::Sink& Open(ErrorSite site);

  std::unique_ptr<host_detail::Sink> sink_;
};
