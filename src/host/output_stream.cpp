/*
 * Forwards the stream's calls to the one Sink it owns. Writing, flushing, ending a job and closing
 * first go through the private Open, so a default-made, moved-from or closed stream fails with
 * FileNotOpen at the caller's site.
 */
#include "host/output_stream.h"

#include "host/private/sinks.h"

// Defaulted here because destroying the unique_ptr needs the complete Sink.
OutputStream::OutputStream() = default;
OutputStream::OutputStream(OutputStream&&) noexcept = default;
OutputStream& OutputStream::operator=(OutputStream&&) noexcept = default;
OutputStream::~OutputStream() = default;

OutputStream::OutputStream(std::unique_ptr<host_detail::Sink> sink) : sink_(std::move(sink)) {}

bool OutputStream::IsPrintRoute() const { return sink_ && sink_->IsPrintRoute(); }

host_detail::Sink& OutputStream::Open(ErrorSite site) {
  if (!sink_) Fail(ErrorCode::FileNotOpen, site);
  return *sink_;
}

void OutputStream::Write(std::string_view bytes, ErrorSite site) { Open(site).Write(bytes, site); }

void OutputStream::Write(std::span<const std::uint8_t> bytes, ErrorSite site) {
  Open(site).Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), site);
}

void OutputStream::Put(std::uint8_t byte, ErrorSite site) {
  char c = static_cast<char>(byte);
  Open(site).Write(std::string_view(&c, 1), site);
}

void OutputStream::Flush(ErrorSite site) { Open(site).Flush(site); }

void OutputStream::EndJob(ErrorSite site) { Open(site).EndJob(site); }

void OutputStream::Close(ErrorSite site) {
  Open(site);
  // Emptying the member before Commit leaves the stream closed even when Commit throws.
  auto sink = std::move(sink_);
  sink->Commit(site);
}
