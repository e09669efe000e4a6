/*
 * Builds the hidden name a replacement is written under and, by parsing the same pattern, finds
 * and deletes files whose writing process is gone. The sweep lists a folder, takes a process
 * number from a name, probes that process and only then unlinks. Builder and parser must keep one
 * layout, or leftovers are no longer recognised.
 */
#include "host/private/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <string_view>

namespace host_detail {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A process we may not signal still runs; only "no such process" means gone.
bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string TemporaryNameFor(const std::string& folder, const std::string& base, pid_t pid, unsigned serial) {
  return folder + (folder == "/" ? "" : "/") + "." + base + "." + std::to_string(pid) + "." + std::to_string(serial) + "~";
}

pid_t WriterOfTemporary(const std::string& name) {
  std::string_view s = name;
  if (s.size() < 2 || s.front() != '.' || s.back() != '~') return 0;
  s = s.substr(1, s.size() - 2);  // NAME.PID.SERIAL
  // Split from the right, because the target's own name may hold dots and digits:
  // ".a.1.txt.812.3~" gives serial 3, then pid 812, and leaves "a.1.txt".
  const std::size_t serial_dot = s.rfind('.');
  if (serial_dot == std::string_view::npos || !AllDigits(s.substr(serial_dot + 1))) return 0;
  s = s.substr(0, serial_dot);
  const std::size_t pid_dot = s.rfind('.');
  if (pid_dot == std::string_view::npos || pid_dot == 0) return 0;  // the target's name is never empty
  const std::string_view digits = s.substr(pid_dot + 1);
  if (!AllDigits(digits)) return 0;
  long long pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  // Zero already means "not ours", and kill takes a pid of zero or less as a process group. A
  // number too large for pid_t would be cast to some other process's.
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  return static_cast<pid_t>(pid);
}

void RemoveStaleTemporaries(const std::string& folder) {
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  // On success dir owns folder_fd and closedir closes it.
  DIR* dir = ::fdopendir(folder_fd);
  if (dir == nullptr) {
    ::close(folder_fd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = WriterOfTemporary(entry->d_name);
    if (writer == 0 || Runs(writer)) continue;
    struct stat st;
    if (::fstatat(folder_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    (void)::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace host_detail
