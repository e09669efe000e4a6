#pragma once
// A piece of a test run in a child process, so that what would end a process (a signal
// such as SIGPIPE, a sanitizer report, a hang caught by the CPU or wall-clock limit)
// becomes a report instead of the end of the test program.
#include <functional>
#include <string>

namespace hardening {

struct ChildOutcome {
  bool ended = false;    // the body returned
  std::string message;   // what the body returned, or how the child died
};

// body returns a text (empty when all held); the child's limits are seconds of CPU and
// of wall-clock time, a last resort against a child that never ends. Under a slow
// checker (valgrind) PARETO_TEST_TIME_FACTOR=N gives N times as much.
int TimeFactor();
ChildOutcome InChild(const std::function<std::string()>& body, int cpu_limit_s = 60, int wall_limit_s = 120);

// What a child wrote back and how it ended.
struct ChildReport {
  bool started = false;  // the child was started (there was a pipe to report through)
  std::string message;   // what its body returned
  int status = 0;        // its wait status
};
// The ground of both: body runs in a child under the limits and returns the message; the
// child then exits with the code body left in exit_code.
ChildReport ReportFromChild(const std::function<std::string(int& exit_code)>& body, int cpu_limit_s,
                            int wall_limit_s);

}  // namespace hardening
