#include "host/private/sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "host/private/temporary_names.h"

namespace host_detail {
namespace {

constexpr std::size_t BufferBytes = 64 * 1024;
constexpr int PollSliceMs = 10;

using Clock = std::chrono::steady_clock;

long elapsed_ms(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

std::string folder_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

class DiscardSink final : public Sink {
 public:
  void Write(std::string_view, ErrorSite) override {}
  void Flush(ErrorSite) override {}
  void Commit(ErrorSite) override {}
};

// The new file is written under a hidden name in the target's folder, so that the final
// rename cannot cross file systems, and it replaces the target only once it is complete
// and on the disk. Until then the old file is untouched; on any failure, and when the
// output is abandoned, the new file is removed. What a killed writer left in the folder
// is cleared away first.
class ReplacementSink final : public Sink {
 public:
  ReplacementSink(Gate& gate, const std::string& target, ErrorSite site, bool sync)
      : gate_(gate), target_(target), sync_(sync) {
    struct stat st;
    bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists) {
      if (S_ISDIR(st.st_mode)) Fail(ErrorCode::AccessDenied, site);
      if (::access(target_.c_str(), W_OK) != 0) Fail(DosCodeFor(errno, true), site);
      // Replace the file a link points at, not the link.
      if (char* real = ::realpath(target_.c_str(), nullptr)) {
        target_ = real;
        std::free(real);
      }
    }
    std::string folder = folder_of(target_);
    std::string base = target_.substr(target_.find_last_of('/') + 1);
    if (gate_.FirstWriteInto(folder)) RemoveStaleTemporaries(folder);
    for (int attempt = 0;; ++attempt) {
      temporary_ = TemporaryNameFor(folder, base, ::getpid(), gate_.NextSerial());
      fd_ = gate_.Open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd_ >= 0) break;
      if (errno != EEXIST || attempt > 100) {
        temporary_.clear();
        Fail(DosCodeFor(errno, true), site);
      }
    }
    if (exists) {
      (void)::fchmod(fd_, st.st_mode & 07777);
    }
    buffer_.reserve(BufferBytes);
  }

  ~ReplacementSink() override { Discard(); }

  void Write(std::string_view bytes, ErrorSite site) override {
    CheckUsable(site);
    while (!bytes.empty()) {
      std::size_t room = BufferBytes - buffer_.size();
      std::size_t take = bytes.size() < room ? bytes.size() : room;
      buffer_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (buffer_.size() == BufferBytes) Flush(site);
    }
  }

  void Flush(ErrorSite site) override {
    CheckUsable(site);
    std::size_t done = 0;
    while (done < buffer_.size()) {
      ssize_t n = gate_.Write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n <= 0) FailAndDiscard(n == 0 ? ENOSPC : errno, site);
      done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
  }

  void Commit(ErrorSite site) override {
    Flush(site);
    if (sync_ && gate_.Sync(fd_) != 0) FailAndDiscard(errno, site);
    int fd = fd_;
    fd_ = -1;
    if (gate_.Close(fd) != 0) FailAndDiscard(errno, site);
    if (gate_.Rename(temporary_.c_str(), target_.c_str(), /*replace=*/true) != 0) FailAndDiscard(errno, site);
    temporary_.clear();
    // The rename itself reaches the disk with the folder; a failure here leaves the new
    // file complete in its place, so it is not reported.
    int folder_fd = sync_ ? ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (folder_fd >= 0) {
      (void)::fsync(folder_fd);
      ::close(folder_fd);
    }
    done_ = true;
  }

 private:
  void CheckUsable(ErrorSite site) {
    if (failed_code_) Fail(failed_code_, site);
    if (done_) Fail(ErrorCode::FileNotOpen, site);
  }

  [[noreturn]] void FailAndDiscard(int error, ErrorSite site) {
    failed_code_ = DosCodeFor(error, true);
    Discard();
    Fail(failed_code_, site);
  }

  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
  }

  Gate& gate_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool sync_ = true;
  std::string buffer_;
  int failed_code_ = 0;
  bool done_ = false;
};

// Writes everything to a non-blocking descriptor, waiting for it to take bytes, but
// never longer than wait_ms without progress. `gone` is asked while waiting: a reader
// that is gone will never take the rest. Returns 0, or the errno of the failure
// (ETIMEDOUT when the descriptor stopped taking bytes).
template <typename Gone>
int write_all_bounded(Gate& gate, int fd, std::string_view bytes, int wait_ms, Gone gone) {
  auto last_progress = Clock::now();
  while (!bytes.empty()) {
    if (gone()) return EPIPE;
    ssize_t n = gate.Write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      last_progress = Clock::now();
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (elapsed_ms(last_progress) >= wait_ms) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    (void)::poll(&p, 1, PollSliceMs);
  }
  return 0;
}

// A Linux character device named as a file (/dev/null, /dev/full, a printer port).
class CharacterDeviceSink final : public Sink {
 public:
  CharacterDeviceSink(Gate& gate, const std::string& path, int wait_ms, ErrorSite site)
      : gate_(gate), wait_ms_(wait_ms) {
    fd_ = gate_.Open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) Fail(errno == ENXIO ? ErrorCode::PrinterOffLine : DosCodeFor(errno, true), site);
  }
  ~CharacterDeviceSink() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void Write(std::string_view bytes, ErrorSite site) override {
    buffer_.append(bytes);
    if (buffer_.size() >= BufferBytes) Flush(site);
  }

  void Flush(ErrorSite site) override {
    if (fd_ < 0) Fail(ErrorCode::FileNotOpen, site);
    int error = write_all_bounded(gate_, fd_, buffer_, wait_ms_, [] { return false; });
    buffer_.clear();
    if (error == ETIMEDOUT || error == EIO) Fail(ErrorCode::PrinterOffLine, site);
    if (error) Fail(DosCodeFor(error, true), site);
  }

  void Commit(ErrorSite site) override {
    Flush(site);
    int fd = fd_;
    fd_ = -1;
    if (gate_.Close(fd) != 0) Fail(DosCodeFor(errno, true), site);
  }

 private:
  Gate& gate_;
  int wait_ms_;
  int fd_ = -1;
  std::string buffer_;
};

// One raw print job per run of the client: started on the first byte, ended by EndJob.
// The program keeps its own copy of the pipe's reading end, so a client that has gone
// never turns a write into SIGPIPE; instead the bytes it left unread show that the job
// did not get through.
class PrintRouteSink final : public Sink {
 public:
  PrintRouteSink(Gate& gate, PrintCommand command, int wait_ms)
      : gate_(gate), command_(std::move(command)), wait_ms_(wait_ms) {}
  ~PrintRouteSink() override { Abandon(); }

  bool IsPrintRoute() const override { return true; }

  void Write(std::string_view bytes, ErrorSite site) override {
    buffer_.append(bytes);
    if (buffer_.size() >= BufferBytes) Flush(site);
  }

  void Flush(ErrorSite site) override {
    if (buffer_.empty()) return;
    if (pid_ < 0 && !Start()) OffLine(site);  // the bytes of a job that never started are dropped
    int error = write_all_bounded(gate_, write_fd_, buffer_, wait_ms_, [this] { return ClientEnded(); });
    buffer_.clear();
    if (error) OffLine(site);
  }

  void EndJob(ErrorSite site) override {
    Flush(site);
    if (pid_ < 0) return;
    int fd = write_fd_;
    write_fd_ = -1;
    bool closed = gate_.Close(fd) == 0;
    auto since = Clock::now();
    while (!ClientEnded()) {
      if (elapsed_ms(since) >= wait_ms_) OffLine(site);
      sleep_ms(PollSliceMs);
    }
    int unread = 0;
    if (::ioctl(read_fd_, FIONREAD, &unread) != 0) unread = 0;
    bool ok = closed && unread == 0 && exit_ok_;
    Reset();
    if (!ok) Fail(ErrorCode::PrinterOffLine, site);
  }

  void Commit(ErrorSite site) override { EndJob(site); }

 private:
  // Runs the client for a new job; false when it cannot be started.
  bool Start() {
    if (gate_.Pass(HostOp::Spawn) != 0 || command_.program.empty()) return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read_fd_ = fds[0];
    write_fd_ = fds[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, read_fd_, 0);
    // The client's messages ("request id is ...") must not reach the program's screen.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, command_.folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, mask;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU, SIGALRM,
                    SIGUSR1, SIGUSR2, SIGWINCH}) {
      sigaddset(&defaults, sig);
    }
    sigemptyset(&mask);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &mask);
    // Its own process group, so that a client stuck with helpers of its own can be
    // stopped as a whole.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::vector<char*> argv, envp;
    for (auto& a : command_.arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : command_.environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    int error = ::posix_spawn(&pid, command_.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      Reset();
      return false;
    }
    pid_ = pid;
    exited_ = false;
    exit_ok_ = false;
    int flags = ::fcntl(write_fd_, F_GETFL);
    (void)::fcntl(write_fd_, F_SETFL, flags | O_NONBLOCK);
    return true;
  }

  bool ClientEnded() {
    if (pid_ < 0 || exited_) return true;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    exited_ = true;
    // ECHILD: someone else reaped it; what it left unread still tells.
    exit_ok_ = (r == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0) || (r < 0 && errno == ECHILD);
    return true;
  }

  // The client has had its wait already (or has gone): it is stopped at once, so that the
  // user sees the printer off line after one wait, not two.
  [[noreturn]] void OffLine(ErrorSite site) {
    Abandon(/*grace=*/false);
    Fail(ErrorCode::PrinterOffLine, site);
  }

  // Stops the job without waiting for ever: with grace the client is given the usual time
  // to end after its input closes, then its process group is killed.
  void Abandon(bool grace = true) {
    buffer_.clear();
    if (pid_ < 0) {
      Reset();
      return;
    }
    if (write_fd_ >= 0) ::close(write_fd_);
    write_fd_ = -1;
    auto since = Clock::now();
    while (grace && !ClientEnded() && elapsed_ms(since) < wait_ms_) sleep_ms(PollSliceMs);
    if (!ClientEnded()) {
      ::kill(-pid_, SIGKILL);
      int status;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      exited_ = true;
    }
    Reset();
  }

  void Reset() {
    if (write_fd_ >= 0) ::close(write_fd_);
    if (read_fd_ >= 0) ::close(read_fd_);
    write_fd_ = read_fd_ = -1;
    pid_ = -1;
    exited_ = false;
    exit_ok_ = false;
  }

  Gate& gate_;
  PrintCommand command_;
  int wait_ms_;
  std::string buffer_;
  pid_t pid_ = -1;
  int read_fd_ = -1;
  int write_fd_ = -1;
  bool exited_ = false;
  bool exit_ok_ = false;
};

}  // namespace

std::unique_ptr<Sink> MakeDiscardSink() { return std::make_unique<DiscardSink>(); }

std::unique_ptr<Sink> MakeReplacementSink(Gate& gate, const std::string& target, ErrorSite site, bool sync) {
  return std::make_unique<ReplacementSink>(gate, target, site, sync);
}

std::unique_ptr<Sink> MakeCharacterDeviceSink(Gate& gate, const std::string& path, int wait_ms, ErrorSite site) {
  return std::make_unique<CharacterDeviceSink>(gate, path, wait_ms, site);
}

std::unique_ptr<Sink> MakePrintRouteSink(Gate& gate, PrintCommand command, int wait_ms) {
  return std::make_unique<PrintRouteSink>(gate, std::move(command), wait_ms);
}

}  // namespace host_detail
