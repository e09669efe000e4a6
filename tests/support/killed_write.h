#pragma once
// A write of the program's own that was killed before it completed: the process wrote
// part of the new file under its hidden name and died before the rename, leaving in the
// folder exactly what such a kill leaves.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host/host.h"

namespace testing_support {

inline void KilledWrite(const std::string& folder, const std::string& name) {
  const pid_t pid = fork();
  if (pid == 0) {
    Host host(folder);
    TextFile file = host.CreateText(name);
    file.WriteLine("half a file");
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace testing_support
