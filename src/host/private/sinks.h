#pragma once
// Where written bytes go: a file replaced safely, a Linux character device, a print
// client, or nowhere. Text files and output streams both write through one of these.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/private/gate.h"
#include "host/run_error.h"

namespace host_detail {

class Sink {
 public:
  virtual ~Sink() = default;  // abandons: a replacement leaves the old file as it was
  virtual void Write(std::string_view bytes, ErrorSite site) = 0;
  virtual void Flush(ErrorSite site) = 0;
  // The end of one print job; elsewhere the same as Flush.
  virtual void EndJob(ErrorSite site) { Flush(site); }
  // Completes the output: the new file takes the old one's place, the job ends.
  virtual void Commit(ErrorSite site) = 0;
  virtual bool IsPrintRoute() const { return false; }
};

// What a print route runs: the client's resolved program (empty when it was not found),
// its argument vector, the environment it gets and the folder it starts in.
struct PrintCommand {
  std::string program;
  std::vector<std::string> arguments;
  std::vector<std::string> environment;
  std::string folder;
};

std::unique_ptr<Sink> MakeDiscardSink();
// Writes a new file beside `target` (an absolute Linux path) and renames it over the
// target when committed, after it has reached the disk unless `sync` is false; throws
// when the new file cannot be made.
std::unique_ptr<Sink> MakeReplacementSink(Gate& gate, const std::string& target, ErrorSite site, bool sync = true);
// Writes straight to an existing character device, never waiting longer than wait_ms
// for it to take bytes.
std::unique_ptr<Sink> MakeCharacterDeviceSink(Gate& gate, const std::string& path, int wait_ms,
                                              ErrorSite site);
std::unique_ptr<Sink> MakePrintRouteSink(Gate& gate, PrintCommand command, int wait_ms);

}  // namespace host_detail
