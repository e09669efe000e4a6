/*
 * Runs a function in a forked child under CPU and wall-clock limits and brings its text back
 * through a pipe. ReportFromChild does the work and returns the raw wait status; InChild turns
 * that into a verdict, replacing the message when the child failed. A body that returns a
 * complaint still counts as ended, so callers check both fields.
 */
#include "child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hardening {

// Unset, non-numeric, zero or negative values all give 1.
int TimeFactor() {
  const char* factor = std::getenv("PARETO_TEST_TIME_FACTOR");
  const int n = factor != nullptr ? std::atoi(factor) : 1;
  return n > 0 ? n : 1;
}

ChildReport ReportFromChild(const std::function<std::string(int& exit_code)>& body, int cpu_limit_s,
                            int wall_limit_s) {
  ChildReport report;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return report;
  report.started = true;
  // Output still buffered would be copied into the child and could appear twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_ends[0]);
    const rlim_t cpu_s = static_cast<rlim_t>(cpu_limit_s * TimeFactor());
    const rlimit cpu{cpu_s, cpu_s};
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(static_cast<unsigned>(wall_limit_s * TimeFactor()));
    int exit_code = 0;
    const std::string message = body(exit_code);
    if (!message.empty() && write(pipe_ends[1], message.data(), message.size()) < 0) _exit(2);
    _exit(exit_code);
  }
  // Without this the read loop would never see the end of the pipe.
  close(pipe_ends[1]);
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.message.append(buffer, static_cast<size_t>(n));
  close(pipe_ends[0]);
  // Waiting before reading could hang on a message larger than the pipe holds.
  waitpid(pid, &report.status, 0);
  return report;
}

ChildOutcome InChild(const std::function<std::string()>& body, int cpu_limit_s, int wall_limit_s) {
  ChildOutcome outcome;
  const ChildReport report = ReportFromChild([&](int&) { return body(); }, cpu_limit_s, wall_limit_s);
  outcome.message = report.message;
  if (!report.started) {
    outcome.message = "no pipe";
  } else if (WIFEXITED(report.status) && WEXITSTATUS(report.status) == 0) {
    outcome.ended = true;
  } else if (WIFSIGNALED(report.status)) {
    outcome.message = std::string("the child died of ") + strsignal(WTERMSIG(report.status));
  } else {
    outcome.message =
        "the child ended with status " + std::to_string(WEXITSTATUS(report.status)) + " (a sanitizer report?)";
  }
  return outcome;
}

}  // namespace hardening
