#pragma once
// A print server of the test's own: the system's print scheduler started from a folder
// of its own configuration, reached through a private socket, with one raw queue whose
// printer is a listener on 127.0.0.1 that keeps every job it receives. Whatever happens
// to the test, the scheduler and its helpers are stopped: a process group of their own,
// killed when the server object goes, and told to end should the test process die.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_pareto.h"
#include "support/temp_folder.h"

namespace print_testing {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long the server is given for anything (starting, taking a job, printing it): far
// more than it needs, even on a loaded machine; a wait ends as soon as the thing is done.
constexpr auto ServerWait = 60s;
constexpr auto PollSlice = 20ms;

// The program's full path, looked for on PATH and in the system folders, where the
// scheduler and the queue tool live.
inline std::optional<std::string> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? std::optional(name) : std::nullopt;
  std::string search = std::getenv("PATH") ? std::getenv("PATH") : "";
  search += ":/usr/sbin:/sbin:/usr/local/sbin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= search.size()) {
    const std::size_t end = std::min(search.find(':', start), search.size());
    const std::string folder = search.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string path = folder + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

// Whether this machine has the print system the tests need: the scheduler and the queue
// tool (the server packages) and the clients.
inline bool PrintSystemInstalled() {
  for (const char* name : {"cupsd", "lpadmin", "lpstat", "lp"})
    if (!FindProgram(name)) return false;
  return true;
}

struct ToolRun {
  int exit_code = -1;  // -1: it did not end in time and was killed
  std::string output;  // standard output and standard error
};

// Runs a tool with no standard input, its output read, killed if it takes too long; in
// folder when given, with the environment's settings changed by env (NAME=VALUE).
inline ToolRun RunTool(const std::vector<std::string>& args, std::chrono::milliseconds limit = ServerWait,
                       const std::filesystem::path& folder = {}, const std::vector<std::string>& env = {}) {
  ToolRun run;
  const std::optional<std::string> program = FindProgram(args.front());
  if (!program) {
    run.output = args.front() + ": not found";
    return run;
  }
  // Everything the child needs is made before the fork: the test process has a thread.
  std::vector<std::string> words = args;
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string setting = *e;
    const std::string name = setting.substr(0, setting.find('=') + 1);
    bool replaced = false;
    for (const std::string& change : env) replaced |= change.starts_with(name);
    if (!replaced) settings.push_back(setting);
  }
  settings.insert(settings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& setting : settings) envp.push_back(setting.data());
  envp.push_back(nullptr);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(program->c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  const auto deadline = Clock::now() + limit;
  char buffer[4096];
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      ::kill(-pid, SIGKILL);
      break;
    }
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (Clock::now() < deadline && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

// A printer that speaks raw TCP, as a network printer's socket port does: each
// connection is one job, read to its end.
class JobListener {
 public:
  JobListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // a free port, chosen by the system
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "no listening socket on 127.0.0.1: " << std::strerror(errno);
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~JobListener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  JobListener(const JobListener&) = delete;
  JobListener& operator=(const JobListener&) = delete;

  int port() const { return port_; }
  // The jobs received since the last call, in the order they came.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(jobs_, {});
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string job;
      char buffer[65536];
      const auto deadline = Clock::now() + ServerWait;
      while (!stop_ && Clock::now() < deadline) {
        pollfd c{connection, POLLIN, 0};
        if (::poll(&c, 1, 50) <= 0) continue;
        const ssize_t n = ::read(connection, buffer, sizeof buffer);
        if (n <= 0) break;  // the sender has sent everything
        job.append(buffer, static_cast<std::size_t>(n));
      }
      {
        // Kept before the connection closes: the job counts as printed only after that.
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
      }
      ::close(connection);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<std::string> jobs_;
  std::thread thread_;
};

// A job as the printer received it, and the document format the server took it in
// ("application/vnd.cups-raw" for a raw job, else the type it recognised).
struct PrintedJob {
  std::string bytes;
  std::string format;
};

class PrintServer {
 public:
  static constexpr const char* Queue = "chart-printer";

  PrintServer() {
    const std::filesystem::path root = folder_.path();
    socket_ = (root / "server.sock").string();
    log_ = (root / "log" / "error_log").string();
    for (const char* sub : {"spool", "tmp", "cache", "state", "log"}) std::filesystem::create_directories(root / sub);
    // Run as root, the server's helpers work as the print system's own user: they must
    // reach the spool inside this folder.
    ::chmod(root.c_str(), 0755);
    testing_support::WriteFile(root / "cupsd.conf",
                               "Listen " + socket_ +
                                   "\n"
                                   "Browsing No\n"
                                   "BrowseLocalProtocols none\n"
                                   "DefaultShared No\n"
                                   "WebInterface No\n"
                                   "LogLevel info\n"
                                   // A job that cannot be sent is dropped, not retried for ever.
                                   "ErrorPolicy abort-job\n"
                                   "<Policy default>\n"
                                   "  <Limit All>\n"
                                   "    Order allow,deny\n"
                                   "    Allow all\n"
                                   "  </Limit>\n"
                                   "</Policy>\n");
    const std::string r = root.string();
    testing_support::WriteFile(root / "cups-files.conf", "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nTempDir " +
                                                             r + "/tmp\nCacheDir " + r + "/cache\nStateDir " + r +
                                                             "/state\nErrorLog " + log_ + "\nAccessLog " + r +
                                                             "/log/access_log\nPageLog " + r + "/log/page_log\nPrintcap " + r +
                                                             "/printcap\n");
    if (socket_.size() >= sizeof(sockaddr_un{}.sun_path)) {
      ADD_FAILURE() << "the folder's path is too long for a socket: " << socket_;
      return;
    }
    Start(root);
  }

  ~PrintServer() { Stop(); }
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  bool running() const { return ready_; }
  // What CUPS_SERVER or lp -h names to reach this server.
  const std::string& server() const { return socket_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  // The jobs printed since the last call: once the queue holds no job any more, every job
  // that reached it has been sent to the printer (or dropped, which leaves it out).
  std::vector<PrintedJob> Printed() {
    const auto deadline = Clock::now() + ServerWait;
    for (;;) {
      const ToolRun pending = RunTool({"lpstat", "-h", socket_, "-o", Queue});
      if (pending.exit_code == 0 && pending.output.empty()) break;
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "the queue still holds jobs:\n" << pending.output << Log();
        break;
      }
      std::this_thread::sleep_for(PollSlice);
    }
    std::vector<PrintedJob> printed;
    for (std::string& bytes : listener_.Take()) printed.push_back({std::move(bytes), ""});
    // The server's log tells what it took each job as, in the order of the jobs.
    const std::vector<std::string> formats = QueuedFormats();
    for (std::size_t i = 0; i < printed.size() && formats_seen_ + i < formats.size(); ++i)
      printed[i].format = formats[formats_seen_ + i];
    formats_seen_ = formats.size();
    return printed;
  }

  // The server's log, to tell why a job did not come.
  std::string Log() const { return "\nprint server log:\n" + testing_support::ReadFile(log_); }

 private:
  void Start(const std::filesystem::path& root) {
    const std::optional<std::string> cupsd = FindProgram("cupsd");
    if (!cupsd) {
      ADD_FAILURE() << "cupsd not found";
      return;
    }
    const std::string conf = (root / "cupsd.conf").string(), files = (root / "cups-files.conf").string();
    const std::string out = (root / "log" / "cupsd.out").string();
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      // Told to end if the test process dies before it stops the server.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(1);
      const int null_fd = ::open("/dev/null", O_RDONLY);
      const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(null_fd, 0);
      ::dup2(out_fd, 1);
      ::dup2(out_fd, 2);
      ::execl(cupsd->c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);  // in the parent too, so that the group exists before any kill
    const auto deadline = Clock::now() + ServerWait;
    // lpstat -r ends with 0 whether or not the scheduler answers: only its words tell.
    while (RunTool({"lpstat", "-h", socket_, "-r"}, 10s, {}, {"LC_ALL=C"}).output.find("scheduler is running") ==
           std::string::npos) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        ADD_FAILURE() << "the print server ended at its start:\n" << testing_support::ReadFile(out) << Log();
        return;
      }
      if (Clock::now() > deadline) {
        ADD_FAILURE() << "the print server did not answer:\n" << testing_support::ReadFile(out) << Log();
        return;
      }
      std::this_thread::sleep_for(PollSlice);
    }
    // No driver: a raw queue, which passes every job to the printer as it came.
    const ToolRun added = RunTool({"lpadmin", "-h", socket_, "-p", Queue, "-E", "-v",
                                   "socket://127.0.0.1:" + std::to_string(listener_.port())});
    if (added.exit_code != 0) {
      ADD_FAILURE() << "the queue could not be made:\n" << added.output << Log();
      return;
    }
    ready_ = true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGTERM);
    const auto deadline = Clock::now() + 20s;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(PollSlice);
    }
    ::kill(-pid_, SIGKILL);  // any helper of the server that outlived it
    pid_ = -1;
  }

  // "File of type T queued by" for each job, in the order of the log.
  std::vector<std::string> QueuedFormats() const {
    std::vector<std::string> formats;
    const std::string log = testing_support::ReadFile(log_);
    static const std::regex queued(R"(\] File of type (\S+) queued by)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), queued); it != std::sregex_iterator(); ++it)
      formats.push_back((*it)[1].str());
    return formats;
  }

  TempFolder folder_;
  JobListener listener_;  // before the server starts, so that the queue can name its port
  std::string socket_, log_;
  pid_t pid_ = -1;
  bool ready_ = false;
  std::size_t formats_seen_ = 0;
};

}  // namespace print_testing
