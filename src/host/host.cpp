/*
 * Carries out file, printer, environment and date requests made with DOS names on a Linux system.
 * A name is first tested for a device; otherwise Resolve walks it part by part, and MatchInFolder
 * finds the spelling on disk. Reading opens the resolved path, while writing goes through SinkFor,
 * which picks the kind of output. The current directory, a private copy of the environment and the
 * gate for system calls are shared by the methods. Failures leave as RunError with a DOS code,
 * except where a method turns them into a plain result.
 */
#include "host/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>

#include "host/private/gate.h"
#include "host/private/sinks.h"

// POSIX leaves the declaration of environ to the program.
extern char** environ;

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Does not look at the letter itself; Resolve refuses "1:X" as an invalid drive.
bool has_drive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// The test for a final slash makes "/" and "X" into "/X", not "//X".
std::string join(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
  return path;
}

// Expects a path without a trailing slash: "/A/B" gives "/A", and "/A" gives "/".
std::string parent_of(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

// Stops at one character so that "/" itself survives.
std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Empty parts are kept, and an empty text gives one empty part: PATH needs them, as an empty entry
// there means the current folder. Other callers drop them. The parts are views into text, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text, auto is_break) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || is_break(text[i])) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Follows symbolic links, so a link to a file counts as a file; a failing stat counts as no.
bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

Host::Host() : Host([] {
  // With a null buffer getcwd allocates the result itself, hence the free below. If it fails, the
  // root folder is used.
  char* cwd = ::getcwd(nullptr, 0);
  std::string folder = cwd ? cwd : "/";
  std::free(cwd);
  return folder;
}()) {}

Host::Host(std::string current_directory) : gate_(std::make_unique<host_detail::Gate>()) {
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view pair = *entry;
    // Only the first "=" splits, so "A=B=C" gives A the value "B=C". Of two entries with the same
    // name, emplace keeps the earlier.
    auto eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    environment_.emplace(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1)));
  }
  // Absolute joins relative names to this field, so it needs a value before the call below: a
  // given "X" then becomes "/X".
  current_directory_ = "/";
  SetCurrentDirectory(std::move(current_directory));
}

Host::~Host() = default;

// --- Names ------------------------------------------------------------------------------

std::string Host::Absolute(std::string_view linux_path) const {
  // Works on the text alone: the path need not exist, and "." or ".." inside it stays as written.
  if (!linux_path.empty() && linux_path[0] == '/') return without_trailing_slashes(std::string(linux_path));
  return without_trailing_slashes(join(current_directory_, linux_path));
}

void Host::SetCurrentDirectory(std::string linux_path) { current_directory_ = Absolute(linux_path); }

std::optional<std::string> Host::MatchInFolder(const std::string& folder, std::string_view name, bool want_folder,
                                               ErrorSite site) const {
  // One name goes through the list version, so both follow the same matching rules.
  return MatchInFolder(folder, std::vector<std::string_view>{name}, want_folder, site).front();
}

std::vector<std::optional<std::string>> Host::MatchInFolder(const std::string& folder,
                                                            const std::vector<std::string_view>& names,
                                                            bool want_folder, ErrorSite site) const {
  // Results keep the positions of names; an empty one means not found in this folder.
  std::vector<std::optional<std::string>> matches(names.size());
  // Most names are spelled as they are on disk: one stat each answers without reading the
  // folder, which on a long PATH holds thousands of names.
  bool listing_needed = false;
  std::vector<bool> settled(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    struct stat st;
    // Without want_folder an entry of any kind will do, even a folder, so callers that need a
    // regular file must test for it. With it, a file spelled exactly like the name still leaves
    // the listing to be searched for a folder.
    if (::stat(join(folder, names[i]).c_str(), &st) == 0 && (!want_folder || S_ISDIR(st.st_mode))) {
      matches[i] = std::string(names[i]);
      settled[i] = true;
    } else if (std::none_of(names[i].begin(), names[i].end(), is_ascii_letter)) {
      settled[i] = true;  // without letters there is no other spelling to look for
    } else {
      listing_needed = true;
    }
  }
  if (!listing_needed) return matches;

  // An error from the gate takes the place of the opendir call, and errno is read below only if
  // the gate gave none.
  int error = gate_->Pass(HostOp::List);
  DIR* dir = error ? nullptr : ::opendir(folder.c_str());
  if (!dir) {
    if (!error) error = errno;
    // A folder that may be entered but not read can only be matched exactly.
    if (error == EACCES || error == ENOENT || error == ENOTDIR) return matches;
    Fail(host_detail::DosCodeFor(error, false), site);
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string_view found = entry->d_name;
    if (found == "." || found == "..") continue;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Names settled by the exact test are not replaced. Among other spellings the smallest by
      // byte value stays, whatever order readdir uses: "CHART.PAR" wins over "Chart.par".
      if (settled[i] || !SameNameIgnoringCase(found, names[i])) continue;
      // Two spellings of one name in a folder: take the same one every time.
      if (matches[i] && *matches[i] <= found) continue;
      struct stat st;
      // An entry of the wrong kind is passed over before it is stored, so a file "DATA" does not
      // hide the folder "Data".
      if (want_folder && (::stat(join(folder, found).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) continue;
      matches[i] = std::string(found);
    }
  }
  ::closedir(dir);
  return matches;
}

// Before each step base is an absolute path that earlier steps have found, so only the last part
// can be missing, and only when must_exist is false. given_name stays empty for a name without
// parts, such as "\", and for one ending in "." or "..".
Host::Resolved Host::Resolve(std::string_view dos_name, bool must_exist, ErrorSite site) const {
  std::string_view rest = dos_name;
  std::string base;
  std::string drive_root = "/";
  if (has_drive(rest)) {
    char letter = rest[0];
    // A drive sign that is no letter is an invalid drive; a letter whose variable is unset, empty
    // or names no folder is a drive that is not ready.
    if (!is_ascii_letter(letter)) Fail(ErrorCode::InvalidDrive, site);
    auto folder = GetEnv(std::string("PARETO_DRIVE_") + upper(letter));
    if (!folder || folder->empty()) Fail(ErrorCode::DriveNotReady, site);
    base = Absolute(*folder);
    struct stat st;
    if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) Fail(ErrorCode::DriveNotReady, site);
    // The point above which ".." may not climb; for names without a drive it stays "/".
    drive_root = base;
    // A drive has no current folder of its own here: "A:X" is "A:\X".
    rest.remove_prefix(2);
  } else if (!rest.empty() && is_separator(rest[0])) {
    base = "/";
  } else {
    if (rest.empty()) Fail(ErrorCode::FileNotFound, site);
    base = current_directory_;
  }

  std::vector<std::string_view> parts;
  for (auto part : split(rest, is_separator)) {
    // Dropping empty parts makes doubled separators count as one and a trailing one as none:
    // "CHARTS\" ends in the part CHARTS.
    if (!part.empty()) parts.push_back(part);
  }

  Resolved result;
  result.exists = true;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == ".") continue;
    if (part == "..") {
      // Both sides are without trailing slashes, which this comparison relies on. "A:\.." ends
      // here instead of leaving the drive's folder.
      if (base == drive_root) Fail(ErrorCode::PathNotFound, site);
      base = parent_of(base);
      continue;
    }
    while (!part.empty() && part.back() == '.') part.remove_suffix(1);  // "NEW." is NEW
    // "." and ".." were handled before the dots were stripped, so what becomes empty here is a
    // part like "...".
    if (part.empty()) Fail(ErrorCode::PathNotFound, site);
    // Wildcards name no one file, and a NUL byte would cut the Linux name short.
    if (part.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos) {
      // The error depends on the place: "A*\B" is a missing path, "A\B*" a missing file.
      Fail(last ? ErrorCode::FileNotFound : ErrorCode::PathNotFound, site);
    }
    // Each part but the last must be a folder; the last may be of any kind, which is for the
    // caller to check.
    if (auto match = MatchInFolder(base, part, /*want_folder=*/!last, site)) {
      base = join(base, *match);
    } else if (!last) {
      Fail(ErrorCode::PathNotFound, site);
    } else {
      if (must_exist) Fail(ErrorCode::FileNotFound, site);
      // A new file gets the caller's spelling, less any trailing dots.
      base = join(base, part);
      result.exists = false;
    }
    // path holds the spelling found on disk, given_name the one asked for. Rename needs both to
    // change only the case of a name.
    if (last) result.given_name = std::string(part);
  }
  result.path = base;
  return result;
}

std::string Host::ResolvePath(std::string_view dos_name, bool for_create, ErrorSite site) const {
  // A device comes back as its bare name, such as "LPT1", not as a path; "C:\X\lpt1.txt" gives the
  // same.
  if (Device device = DeviceNamed(dos_name); device != Device::None) return std::string(DeviceName(device));
  return Resolve(dos_name, !for_create, site).path;
}

// --- Files ------------------------------------------------------------------------------

TextFile Host::OpenText(std::string_view name, ErrorSite site) {
  // Tested before the disk is touched, so a file called PRN.TXT is never opened; the descriptor -1
  // stands for having no file.
  if (DeviceNamed(name) != Device::None) return TextFile(*gate_, -1);
  std::string path = Resolve(name, true, site).path;
  // Not blocking on a named pipe: it is refused below like any other special file.
  int fd = gate_->Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Fail(host_detail::DosCodeFor(errno, false), site);
  struct stat st;
  // Asking the open descriptor, not the name, makes sure that the file checked is the one read. A
  // folder can be opened for reading too and is refused here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    (void)gate_->Close(fd);
    Fail(ErrorCode::AccessDenied, site);
  }
  return TextFile(*gate_, fd);
}

std::unique_ptr<host_detail::Sink> Host::SinkFor(std::string_view name, ErrorSite site, bool raw) {
  // Devices come first and need no path. After them an existing character device is written
  // directly, any other special file or folder is refused, and the rest becomes a file.
  Device device = DeviceNamed(name);
  if (device == Device::Nul) return host_detail::MakeDiscardSink();
  if (IsPrintRoute(device)) {
    host_detail::PrintCommand command;
    command.arguments = PrintCommandFor(device, raw);
    // front() is valid because PrintCommandFor always returns at least one word.
    const std::string& program = command.arguments.front();
    if (program.find('/') != std::string::npos) {
      // As in a shell, a program with a slash is taken relative to the current folder and is not
      // looked for along PATH.
      std::string path = Absolute(program);
      if (is_regular_file(path) && ::access(path.c_str(), X_OK) == 0) command.program = path;
    } else {
      // The fallback serves an unset PATH only. One that is set but empty gives a single empty
      // entry, the current folder.
      std::string search = GetEnv("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
      for (auto folder : split(search, [](char c) { return c == ':'; })) {
        std::string path = join(Absolute(folder.empty() ? "." : folder), program);
        // Folders usually pass the X_OK test as well, so the test for a regular file is needed.
        if (is_regular_file(path) && ::access(path.c_str(), X_OK) == 0) {
          command.program = path;
          break;
        }
      }
    }
    // The command gets this object's environment, including changes by SetEnv and UnsetEnv, not
    // that of the process.
    for (const auto& [key, value] : environment_) command.environment.push_back(key + "=" + value);
    command.folder = current_directory_;
    return host_detail::MakePrintRouteSink(*gate_, std::move(command), PrintWaitMs());
  }

  std::string path = Resolve(name, false, site).path;
  struct stat st;
  // A failing stat is no error here: the file may not exist yet.
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISCHR(st.st_mode)) return host_detail::MakeCharacterDeviceSink(*gate_, path, PrintWaitMs(), site);
    if (!S_ISREG(st.st_mode)) Fail(ErrorCode::AccessDenied, site);
  }
  // The set holds resolved paths, so MarkRemakeable has an effect only if it ran before the output
  // is opened and its name led to the same path.
  return host_detail::MakeReplacementSink(*gate_, path, site, /*sync=*/!remakeable_.contains(path));
}

void Host::MarkRemakeable(std::string_view name) {
  try {
    // The file need not exist yet, so a name can be marked before its first write.
    remakeable_.insert(Resolve(name, false, ErrorSite::Here()).path);
  } catch (const RunError&) {
    // A name that cannot be resolved cannot be written either; its write reports that.
  }
}

TextFile Host::CreateText(std::string_view name, ErrorSite site) { return TextFile(SinkFor(name, site)); }

OutputStream Host::OpenOutput(std::string_view name, ErrorSite site) { return OutputStream(SinkFor(name, site)); }

// Differs from OpenOutput only for printers: without a command of the user's own, the data goes to
// "lp" without the raw option.
OutputStream Host::OpenDocumentOutput(std::string_view name, ErrorSite site) {
  return OutputStream(SinkFor(name, site, /*raw=*/false));
}

std::vector<std::uint8_t> Host::ReadBytes(std::string_view name, std::size_t max_bytes, std::uint64_t offset,
                                          ErrorSite site) {
  std::vector<std::uint8_t> bytes;
  // Devices give no bytes, and neither does an offset at or past the end of the file.
  if (DeviceNamed(name) != Device::None) return bytes;
  std::string path = Resolve(name, true, site).path;
  int fd = gate_->Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) Fail(host_detail::DosCodeFor(errno, false), site);
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = EACCES;
  } else if (offset < static_cast<std::uint64_t>(st.st_size)) {
    std::uint64_t left = static_cast<std::uint64_t>(st.st_size) - offset;
    // The smaller value is taken in 64 bits before narrowing. A file of 100 bytes read from offset
    // 90 with max_bytes 50 leaves 10, so 10 bytes are asked for.
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(max_bytes, left)));
    std::size_t done = 0;
    while (done < bytes.size()) {
      // A read may return less than asked, so the loop goes on from done until the buffer is full
      // or the file ends.
      ssize_t n = gate_->ReadAt(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        error = errno;
        break;
      }
      if (n == 0) break;  // the file shrank meanwhile
      done += static_cast<std::size_t>(n);
    }
    // Cuts off the zeros that resize put where no data arrived.
    bytes.resize(done);
  }
  // The descriptor is closed before any failure is raised, and an earlier read error takes
  // precedence over one from closing.
  if (gate_->Close(fd) != 0 && !error) error = errno;
  if (error) Fail(host_detail::DosCodeFor(error, false), site);
  return bytes;
}

void Host::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes, ErrorSite site) {
  auto sink = SinkFor(name, site);
  sink->Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), site);
  // Reached only if Write did not fail, so incomplete data is not committed.
  sink->Commit(site);
}

std::uint64_t Host::FileSize(std::string_view name, ErrorSite site) {
  if (DeviceNamed(name) != Device::None) return 0;
  std::string path = Resolve(name, true, site).path;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) Fail(host_detail::DosCodeFor(errno, false), site);
  // stat follows links, so a link to a file gives the size of that file; folders and special files
  // are refused.
  if (!S_ISREG(st.st_mode)) Fail(ErrorCode::AccessDenied, site);
  return static_cast<std::uint64_t>(st.st_size);
}

bool Host::FileExists(std::string_view name) {
  try {
    // Existing means that it can be opened for reading: a folder, or a file without read
    // permission, counts as missing.
    TextFile file = OpenText(name);
    file.Close();
    return true;
  } catch (const RunError&) {
    return false;
  }
}

std::vector<std::string> Host::FindFiles(std::string_view pattern) {
  std::vector<std::string> names;
  try {
    std::string_view folder_part, name_part = pattern;
    // The folder is split off because Resolve refuses wildcards. Its separator stays with it:
    // "\*.PAR" gives the folder "\", not an empty one that would mean the current folder.
    if (auto sep = pattern.find_last_of("\\/"); sep != std::string_view::npos) {
      folder_part = pattern.substr(0, sep + 1);
      name_part = pattern.substr(sep + 1);
    } else if (has_drive(pattern)) {
      folder_part = pattern.substr(0, 2);
      name_part = pattern.substr(2);
    }
    if (name_part.empty()) return names;
    std::string folder = folder_part.empty() ? current_directory_ : Resolve(folder_part, true, ErrorSite::Here()).path;
    if (gate_->Pass(HostOp::List) != 0) return names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
      std::string_view found = entry->d_name;
      if (found == "." || found == "..") continue;
      // Names are bare, in the order readdir gives them, and may include folders; callers that
      // need a sorted list must sort it.
      if (MatchDosPattern(name_part, found)) names.emplace_back(found);
    }
    ::closedir(dir);
  } catch (const RunError&) {
    names.clear();
  }
  return names;
}

void Host::Erase(std::string_view name, ErrorSite site) {
  if (DeviceNamed(name) != Device::None) Fail(ErrorCode::AccessDenied, site);
  std::string path = Resolve(name, true, site).path;
  struct stat st;
  // lstat does not follow links: a link to a folder is not itself a folder, and unlink removes
  // just the link.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Fail(ErrorCode::AccessDenied, site);
  if (gate_->Unlink(path.c_str()) != 0) Fail(host_detail::DosCodeFor(errno, true), site);
}

int Host::Rename(std::string_view old_name, std::string_view new_name) {
  try {
    if (DeviceNamed(old_name) != Device::None || DeviceNamed(new_name) != Device::None) {
      return ErrorCode::AccessDenied;
    }
    // A missing drive counts as 0, so "A:X" to "Y" is refused as a change of drive even if both
    // lie in one folder.
    char old_drive = has_drive(old_name) ? upper(old_name[0]) : 0;
    char new_drive = has_drive(new_name) ? upper(new_name[0]) : 0;
    if (old_drive != new_drive) return ErrorCode::NotSameDevice;
    Resolved from = Resolve(old_name, true, ErrorSite::Here());
    Resolved to = Resolve(new_name, false, ErrorSite::Here());
    // Empty for names such as "\" or "..", which give no name to rename from or to.
    if (from.given_name.empty() || to.given_name.empty()) return ErrorCode::AccessDenied;
    std::string target = to.path;
    if (to.exists) {
      struct stat a, b;
      // Device and inode together identify a file. lstat compares links themselves, not what they
      // point to.
      bool same_file = ::lstat(from.path.c_str(), &a) == 0 && ::lstat(to.path.c_str(), &b) == 0 &&
                       a.st_dev == b.st_dev && a.st_ino == b.st_ino;
      if (!same_file) return ErrorCode::AccessDenied;
      // The new name finds the file itself: only its spelling changes, if at all.
      target = join(parent_of(to.path), to.given_name);
      if (target == from.path) return ErrorCode::AccessDenied;
    }
    // The existence check above may be out of date by now, so the gate is told not to replace a
    // file.
    if (gate_->Rename(from.path.c_str(), target.c_str(), /*replace=*/false) != 0) {
      return host_detail::DosCodeFor(errno, true);
    }
    return 0;
  } catch (const RunError& e) {
    return e.code;
  }
}

// --- Devices ----------------------------------------------------------------------------

std::vector<std::string> Host::PrintCommandFor(Device device, bool raw) const {
  // The device's own variable comes before that of its alias: PRN asks PARETO_PRN, then
  // PARETO_LPT1.
  std::vector<std::string_view> names{DeviceName(device)};
  // PRN and LST are LPT1 by other names, AUX is COM1, as on the PC.
  if (device == Device::Prn || device == Device::Lst) names.push_back("LPT1");
  if (device == Device::Aux) names.push_back("COM1");
  for (auto name : names) {
    auto command = GetEnv("PARETO_" + std::string(name));
    if (!command) continue;
    std::vector<std::string> words;
    // Words are cut at blanks and tabs without regard to quotes, so no argument can contain a
    // blank.
    for (auto word : split(*command, [](char c) { return c == ' ' || c == '\t'; })) {
      if (!word.empty()) words.emplace_back(word);
    }
    // A variable holding only blanks counts as unset, which keeps the result from being empty, as
    // SinkFor requires.
    if (!words.empty()) return words;
  }
  if (!raw) return {"lp"};
  return {"lp", "-o", "raw"};
}

int Host::PrintWaitMs() const {
  // A value set on the object wins over the environment, and that over the default.
  if (print_wait_ms_) return *print_wait_ms_;
  if (auto text = GetEnv("PARETO_PRINT_WAIT_MS")) {
    int value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a positive number: "500ms", " 500" and "0" all give the default.
    if (ec == std::errc() && end == text->data() + text->size() && value > 0) return value;
  }
  return DefaultPrintWaitMs;
}

// --- Folders, environment, clock --------------------------------------------------------

std::optional<std::string> Host::ExecutableFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::nullopt;
  // readlink writes no closing NUL, so the length it returns bounds the string.
  const std::string exe(path, static_cast<std::size_t>(n));
  const std::size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  // Cutting "/prog" at its slash would leave nothing, so the root is named outright.
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::optional<std::string> Host::GetEnv(std::string_view name) const {
  auto it = environment_.find(name);
  // A variable that is set but empty returns an empty text, not nothing; Resolve and SinkFor tell
  // the two apart.
  if (it == environment_.end()) return std::nullopt;
  return it->second;
}

void Host::SetEnv(std::string_view name, std::string_view value) {
  // Changes only the copy held here: getenv does not see it, but printer commands started later
  // do.
  environment_.insert_or_assign(std::string(name), std::string(value));
}

void Host::UnsetEnv(std::string_view name) {
  // Erased through the iterator because erasing a map entry by a string_view key needs C++23.
  if (auto it = environment_.find(name); it != environment_.end()) environment_.erase(it);
}

std::optional<std::string> Host::FindAlongPath(std::string_view name, const std::vector<std::string>& also_in) {
  return FindEachAlongPath({name}, also_in).front();
}

std::vector<std::optional<std::string>> Host::FindEachAlongPath(const std::vector<std::string_view>& names,
                                                            const std::vector<std::string>& also_in) {
  // Results keep the positions of names. The current folder is searched first, then PATH, then
  // also_in, and the first regular file wins; an empty name stays unfound.
  std::vector<std::optional<std::string>> found(names.size());
  try {
    // Each folder is asked only for the names not found yet, all at once, so that it is
    // read at most once however many names are looked for.
    std::vector<std::string_view> wanted;
    // wanted_at[k] is the position of wanted[k] in names, so the two lists must change together.
    // For "A:X" and "GS" only GS is searched for, with position 1.
    std::vector<std::size_t> wanted_at;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string_view name = names[i];
      if (name.find_first_of("\\/") != std::string_view::npos || has_drive(name)) {
        // Its own try block: a name that does not resolve stays unfound without ending the search
        // for the others.
        try {
          std::string path = Resolve(name, true, ErrorSite::Here()).path;
          if (is_regular_file(path)) found[i] = path;
        } catch (const RunError&) {
        }
      } else if (!name.empty()) {
        wanted.push_back(name);
        wanted_at.push_back(i);
      }
    }
    std::vector<std::string> folders{current_directory_};
    if (auto path = GetEnv("PATH")) {
      for (auto folder : split(*path, [](char c) { return c == ':'; })) {
        folders.push_back(Absolute(folder.empty() ? "." : folder));
      }
    }
    for (const auto& folder : also_in) folders.push_back(Absolute(folder));
    for (std::size_t f = 0; f < folders.size(); ++f) {
      const std::string& folder = folders[f];
      if (wanted.empty()) break;
      // A folder named twice (PATH often repeats one) had its say the first time.
      if (std::find(folders.begin(), folders.begin() + static_cast<std::ptrdiff_t>(f), folder) !=
          folders.begin() + static_cast<std::ptrdiff_t>(f))
        continue;
      // A RunError from here ends the search, and what was found so far is returned.
      const auto matches = MatchInFolder(folder, wanted, /*want_folder=*/false, ErrorSite::Here());
      std::vector<std::string_view> still_wanted;
      std::vector<std::size_t> still_wanted_at;
      for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (matches[k]) {
          std::string path = join(folder, *matches[k]);
          // The match may be a folder with that name; the name then stays wanted for the folders
          // after this one.
          if (is_regular_file(path)) {
            found[wanted_at[k]] = std::move(path);
            continue;
          }
        }
        still_wanted.push_back(wanted[k]);
        still_wanted_at.push_back(wanted_at[k]);
      }
      wanted = std::move(still_wanted);
      wanted_at = std::move(still_wanted_at);
    }
  } catch (const RunError&) {
  }
  return found;
}

// The version comes from the kernel release: "6.8.0-generic" gives 6 and 8. Without a leading
// number both are 0; without a readable second one only minor is.
std::pair<int, int> Host::DosVersion() const {
  utsname name;
  if (::uname(&name) != 0) return {0, 0};
  std::string_view release = name.release;
  int major = 0, minor = 0;
  auto [end, ec] = std::from_chars(release.data(), release.data() + release.size(), major);
  if (ec != std::errc()) return {0, 0};
  if (end < release.data() + release.size() && *end == '.') {
    std::from_chars(end + 1, release.data() + release.size(), minor);
  }
  return {major, minor};
}

std::optional<Host::Date> Host::MakeDate(int year, int month, int day) {
  using namespace std::chrono;
  year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                      std::chrono::day{static_cast<unsigned>(day)}};
  // The signed values are tested because the casts above turn negative ones into large unsigned
  // numbers. ok() then refuses days a month does not have, such as 30 February.
  if (month < 1 || day < 1 || !date.ok()) return std::nullopt;
  // c_encoding counts from 0 for Sunday, as tm_wday does, so both ways of making a Date in Today
  // agree.
  return Date{year, month, day, static_cast<int>(weekday{sys_days{date}}.c_encoding())};
}

bool Host::SetToday(int year, int month, int day) {
  auto date = MakeDate(year, month, day);
  // A date that does not exist leaves the one set before in place.
  if (!date) return false;
  today_ = date;
  return true;
}

Host::Date Host::Today() const {
  // The date set by SetToday comes first, then PARETO_TODAY, then the local clock.
  if (today_) return *today_;
  if (auto text = GetEnv("PARETO_TODAY"); text && text->size() == 10 && (*text)[4] == '-' && (*text)[7] == '-') {
    int year = 0, month = 0, day = 0;
    const char* s = text->data();
    // Year, month and day are read at fixed places: in "2024-03-05" they start at 0, 5 and 8.
    bool read = std::from_chars(s, s + 4, year).ec == std::errc() &&
                std::from_chars(s + 5, s + 7, month).ec == std::errc() &&
                std::from_chars(s + 8, s + 10, day).ec == std::errc();
    if (read) {
      // An impossible date such as "2023-02-30" is passed over, and the clock is used.
      if (auto date = MakeDate(year, month, day)) return *date;
    }
  }
  time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

// --- Fault injection --------------------------------------------------------------------

void Host::InjectFault(Op op, int nth, int error) { gate_->Inject(op, nth, error); }
// Faults and counts belong to the gate of this Host, so they concern only operations sent through
// it; direct calls such as stat and readdir are not affected.
void Host::ClearFaults() { gate_->ClearFaults(); }
bool Host::FaultsPending() const { return gate_->FaultsPending(); }
long Host::OperationCount(Op op) const { return gate_->Count(op); }
