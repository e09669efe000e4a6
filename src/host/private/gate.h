#pragma once
// The one door to the operating system's file calls. Each call is counted by kind, and
// an injected fault makes the Nth call of a kind fail with a chosen errno instead of
// reaching the system (a failing close still closes, as the system's own does).
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "host/host_op.h"

namespace host_detail {

class Gate {
 public:
  void Inject(HostOp op, int nth, int error);
  void ClearFaults() { faults_.clear(); }
  bool FaultsPending() const { return !faults_.empty(); }
  long Count(HostOp op) const { return counts_[static_cast<std::size_t>(op)]; }

  // Numbers the temporary files of this host (clashes with other processes are retried).
  unsigned NextSerial() { return ++serial_; }

  // True the first time a file is written into folder through this host: what killed
  // writers left there is cleared away then, not again before every later file of a run
  // (a batch of pictures would read its folder once for each).
  bool FirstWriteInto(const std::string& folder) { return swept_folders_.insert(folder).second; }

  // Counts one operation; returns the errno it must fail with, or 0.
  int Pass(HostOp op);

  // The system calls, each failing like the call it stands for (-1 and errno).
  int Open(const char* path, int flags, mode_t mode = 0);
  int OpenTemporary(char* path_template);  // mkostemp, O_CLOEXEC
  ssize_t Read(int fd, void* buffer, std::size_t size);
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset);
  ssize_t Write(int fd, const void* buffer, std::size_t size);
  int Sync(int fd);
  int Close(int fd);
  int Rename(const char* from, const char* to, bool replace);
  int Unlink(const char* path);

 private:
  struct Fault {
    HostOp op;
    long at;  // the count of its kind at which it strikes
    int error;
  };
  std::array<long, 9> counts_{};
  std::vector<Fault> faults_;
  unsigned serial_ = 0;
  std::set<std::string> swept_folders_;
};

// The DOS error code for an errno; `writing` chooses between the read and the write
// error for failures that have no code of their own (EIO and the rest).
int DosCodeFor(int error, bool writing);

}  // namespace host_detail
