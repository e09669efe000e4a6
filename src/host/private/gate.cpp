/*
 * Wraps the system calls so that each first goes through Pass, which counts the operation by kind
 * and may hand back the errno of an injected fault. The wrapper then sets errno and returns -1 as
 * the real call would, so callers treat both failures alike. DosCodeFor turns an errno into the
 * DOS code.
 */
#include "host/private/gate.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host/run_error.h"

namespace host_detail {

// Stores the target as an absolute count: after 5 writes, nth 2 strikes at write 7.
void Gate::Inject(HostOp op, int nth, int error) {
  if (nth < 1) return;
  faults_.push_back(Fault{op, Count(op) + nth, error});
}

int Gate::Pass(HostOp op) {
  // A refused operation is counted too, so later faults keep their places.
  long now = ++counts_[static_cast<std::size_t>(op)];
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->op == op && it->at == now) {
      int error = it->error;
      // Each fault strikes once; erasing it invalidates the iterator, so the error is copied out
      // first.
      faults_.erase(it);
      return error;
    }
  }
  return 0;
}

namespace {
template <typename T>
T refuse(int error) {
  errno = error;
  return static_cast<T>(-1);
}
}  // namespace

int Gate::Open(const char* path, int flags, mode_t mode) {
  if (int error = Pass(HostOp::Open)) return refuse<int>(error);
  int fd;
  // A retry after a signal skips Pass, so one call counts as one operation.
  do fd = ::open(path, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int Gate::OpenTemporary(char* path_template) {
  if (int error = Pass(HostOp::Open)) return refuse<int>(error);
  return ::mkostemp(path_template, O_CLOEXEC);
}

ssize_t Gate::Read(int fd, void* buffer, std::size_t size) {
  if (int error = Pass(HostOp::Read)) return refuse<ssize_t>(error);
  ssize_t n;
  do n = ::read(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

ssize_t Gate::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  if (int error = Pass(HostOp::Read)) return refuse<ssize_t>(error);
  ssize_t n;
  do n = ::pread(fd, buffer, size, offset);
  while (n < 0 && errno == EINTR);
  return n;
}

ssize_t Gate::Write(int fd, const void* buffer, std::size_t size) {
  if (int error = Pass(HostOp::Write)) return refuse<ssize_t>(error);
  ssize_t n;
  do n = ::write(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

int Gate::Sync(int fd) {
  if (int error = Pass(HostOp::Sync)) return refuse<int>(error);
  return ::fsync(fd);
}

int Gate::Close(int fd) {
  // An injected failure is held back until the descriptor is really closed, so it leaks none.
  int error = Pass(HostOp::Close);
  int result = ::close(fd);  // never retried: the descriptor is gone either way
  if (error) return refuse<int>(error);
  return result;
}

int Gate::Rename(const char* from, const char* to, bool replace) {
  if (int error = Pass(HostOp::Rename)) return refuse<int>(error);
  if (replace) return ::rename(from, to);
  int result = ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  // Other errors, such as EEXIST for a taken name, go straight back to the caller.
  if (result == 0 || (errno != EINVAL && errno != ENOSYS)) return result;
  // A file system without the no-replace rename: look first, then rename.
  struct stat st;
  // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
  if (::lstat(to, &st) == 0) return refuse<int>(EEXIST);
  return ::rename(from, to);
}

int Gate::Unlink(const char* path) {
  if (int error = Pass(HostOp::Unlink)) return refuse<int>(error);
  return ::unlink(path);
}

int DosCodeFor(int error, bool writing) {
  switch (error) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return ErrorCode::PathNotFound;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
    case EBUSY:
      return ErrorCode::AccessDenied;
    case EXDEV:
      return ErrorCode::NotSameDevice;
    case EROFS:
      return ErrorCode::WriteProtected;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskWriteError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return ErrorCode::DriveNotReady;
    default:
      // Only unlisted errors depend on writing: EIO gives 101 when writing and 100 otherwise,
      // while ENOSPC is always 101.
      return writing ? ErrorCode::DiskWriteError : ErrorCode::DiskReadError;
  }
}

}  // namespace host_detail
