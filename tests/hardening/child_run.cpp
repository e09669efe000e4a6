#include "child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hardening {

int TimeFactor() {
  const char* factor = std::getenv("PARETO_TEST_TIME_FACTOR");
  const int n = factor != nullptr ? std::atoi(factor) : 1;
  return n > 0 ? n : 1;
}

ChildOutcome InChild(const std::function<std::string()>& body, int cpu_limit_s, int wall_limit_s) {
  cpu_limit_s *= TimeFactor();
  wall_limit_s *= TimeFactor();
  ChildOutcome outcome;
  int report[2];
  if (pipe(report) != 0) {
    outcome.message = "no pipe";
    return outcome;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    const rlimit cpu{static_cast<rlim_t>(cpu_limit_s), static_cast<rlim_t>(cpu_limit_s)};
    setrlimit(RLIMIT_CPU, &cpu);
    alarm(static_cast<unsigned>(wall_limit_s));
    const std::string message = body();
    if (!message.empty() && write(report[1], message.data(), message.size()) < 0) _exit(2);
    _exit(0);
  }
  close(report[1]);
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) outcome.message.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    outcome.ended = true;
  } else if (WIFSIGNALED(status)) {
    outcome.message = std::string("the child died of ") + strsignal(WTERMSIG(status));
  } else {
    outcome.message = "the child ended with status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report?)";
  }
  return outcome;
}

}  // namespace hardening
