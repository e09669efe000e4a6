#pragma once
// Everything the program asks the operating system, in the terms of a DOS program:
// DOS file names, text and binary files, directory search, erase and rename, devices and
// print routes, the environment, the date and the DOS version.
//
// A Host holds its own current folder (a Linux path; relative names resolve against
// it, the process's own working folder is never changed), its own copy of the
// environment, an optional fixed date, and the faults a test has asked for. Nothing is
// shared between Hosts, so a test can make as many as it likes, each in its own folder.
//
// DOS names: "\" and "/" both separate folders. "X:" names the folder given by the
// environment variable PARETO_DRIVE_X (unset: drive not ready, 152; not a letter:
// invalid drive, 15); a name starting with a separator starts at the Linux root; any
// other name starts in the current folder. Each folder and the file are found without
// regard to case (an exact match first); a new file keeps the case it was given, inside
// the folders found that way. Trailing dots are dropped ("NEW." is NEW); "*" and "?"
// name no file (2, or 3 in a folder part). ".." never leaves a drive's folder. A name whose
// last part is NUL, PRN, LST, LPT1-3, COM1, COM2 or AUX, with any extension, in any
// folder, is that device.
//
// Failures throw RunError with the DOS code: file not found 2, path not found 3, too
// many open files 4, access denied 5, invalid drive 15, disk read error 100, disk write
// error 101 (a full disk too), write protected 150, drive not ready 152, printer off line
// 160. The error address is that of the caller's line (the defaulted `site`).
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/dos_name.h"
#include "host/host_op.h"
#include "host/output_stream.h"
#include "host/run_error.h"
#include "host/text_file.h"

namespace host_detail {
class Gate;
class Sink;
}  // namespace host_detail

class Host {
 public:
  using Op = HostOp;

  struct Date {
    int year = 0;
    int month = 0;        // 1..12
    int day = 0;          // 1..31
    int day_of_week = 0;  // 0 Sunday .. 6 Saturday
    friend bool operator==(const Date&, const Date&) = default;
  };

  // How long a print client or a device may take bytes or end its job without
  // progress before the printer counts as off line; PARETO_PRINT_WAIT_MS sets another.
  static constexpr int DefaultPrintWaitMs = 4000;

  // In the process's working folder, with a copy of the process's environment.
  Host();
  // In the given Linux folder, with a copy of the process's environment.
  explicit Host(std::string current_directory);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // --- Names ---------------------------------------------------------------------------
  // The Linux path of a DOS name. Without for_create the file or folder must exist (2);
  // with it only its folder must (3). A device name gives the device's name in capitals
  // ("LPT1"), which, having no "/", is never a path.
  std::string ResolvePath(std::string_view dos_name, bool for_create = false,
                          ErrorSite site = ErrorSite::Here()) const;

  // --- Files -----------------------------------------------------------------------------
  // A text file for reading. NUL and the print routes read as empty files; folders and
  // Linux special files are refused (5).
  TextFile OpenText(std::string_view name, ErrorSite site = ErrorSite::Here());
  // A text file for writing, replacing any file of that name when closed; a device name
  // writes to the device.
  TextFile CreateText(std::string_view name, ErrorSite site = ErrorSite::Here());

  // Up to max_bytes from the byte at offset on: fewer when the file is shorter.
  std::vector<std::uint8_t> ReadBytes(std::string_view name, std::size_t max_bytes, std::uint64_t offset = 0,
                                      ErrorSite site = ErrorSite::Here());
  // The whole file becomes these bytes, by safe replacement.
  void WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes,
                  ErrorSite site = ErrorSite::Here());
  std::uint64_t FileSize(std::string_view name, ErrorSite site = ErrorSite::Here());

  // The file can be opened for reading (opened and closed again). Never throws.
  bool FileExists(std::string_view name);

  // Directory search with a DOS pattern (MatchDosPattern), the folder in front of it
  // resolved like a name: the names as found on disk, files and folders alike, in the
  // order the folder gives them. A folder that cannot be found or read gives no names.
  std::vector<std::string> FindFiles(std::string_view pattern);

  void Erase(std::string_view name, ErrorSite site = ErrorSite::Here());
  // The DOS result of the rename: 0 done; 2 no such file; 3 no such folder; 5 the new
  // name exists or is a device, or access denied; 17 the names are on different drives;
  // and the other codes above. Never throws. A file may move to another folder of its
  // drive; a change of case alone renames it.
  int Rename(std::string_view old_name, std::string_view new_name);

  // Output that running the command again remakes (a picture, a print file): it still
  // replaces the old file only once complete, but is not waited for onto the disk. The
  // program's own charts and settings are always synced.
  void MarkRemakeable(std::string_view name);

  // --- Devices ---------------------------------------------------------------------------
  // A byte stream to a device, print route or file (see OutputStream).
  OutputStream OpenOutput(std::string_view name, ErrorSite site = ErrorSite::Here());
  // The same for a document the print system is to convert for its printer (a PDF): a
  // print route runs its client without raw mode ("lp"; PARETO_<DEVICE> as above).
  OutputStream OpenDocumentOutput(std::string_view name, ErrorSite site = ErrorSite::Here());
  // The command line a print route runs: PARETO_<DEVICE> (PRN and LST fall back on
  // PARETO_LPT1, AUX on PARETO_COM1), split on blanks and run without a shell, else
  // "lp -o raw" (raw false: "lp", for a document the print system converts).
  std::vector<std::string> PrintCommandFor(Device device, bool raw = true) const;
  int PrintWaitMs() const;
  void SetPrintWaitMs(int wait_ms) { print_wait_ms_ = wait_ms; }

  // --- Folders, environment, clock --------------------------------------------------------
  std::string CurrentDirectory() const { return current_directory_; }
  void SetCurrentDirectory(std::string linux_path);

  std::optional<std::string> GetEnv(std::string_view name) const;
  void SetEnv(std::string_view name, std::string_view value);
  void UnsetEnv(std::string_view name);

  // The file of that name (found without regard to case) in the current folder, then in
  // each folder of PATH, then in also_in: its full Linux path.
  std::optional<std::string> FindAlongPath(std::string_view name, const std::vector<std::string>& also_in = {});
  // The same for several names in one walk: each folder is read at most once for all of
  // them, and not at all when each name is there exactly as spelled.
  std::vector<std::optional<std::string>> FindEachAlongPath(const std::vector<std::string_view>& names,
                                                        const std::vector<std::string>& also_in = {});

  // The folder that holds the running program's executable, when the system tells it.
  static std::optional<std::string> ExecutableFolder();

  // The kernel's major and minor version, standing in for the DOS version.
  std::pair<int, int> DosVersion() const;

  // Today's local date; a date set here or in PARETO_TODAY=YYYY-MM-DD comes first.
  Date Today() const;
  // False, and nothing changed, for a date that does not exist.
  bool SetToday(int year, int month, int day);
  void ClearToday() { today_.reset(); }
  // The date with its day of the week, or nothing for a date that does not exist.
  static std::optional<Date> MakeDate(int year, int month, int day);

  // --- Fault injection (tests) --------------------------------------------------------------
  // The nth operation of kind op from now on (1 = the next) fails with errno `error`,
  // which becomes its DOS code as a real failure would.
  void InjectFault(Op op, int nth, int error);
  void ClearFaults();
  // An injected fault has not struck yet.
  bool FaultsPending() const;
  // Operations of a kind since this Host was made.
  long OperationCount(Op op) const;

 private:
  struct Resolved {
    std::string path;
    std::string given_name;  // the last part as the caller spelled it
    bool exists = false;
  };
  Resolved Resolve(std::string_view dos_name, bool must_exist, ErrorSite site) const;
  std::optional<std::string> MatchInFolder(const std::string& folder, std::string_view name, bool want_folder,
                                           ErrorSite site) const;
  std::vector<std::optional<std::string>> MatchInFolder(const std::string& folder,
                                                        const std::vector<std::string_view>& names, bool want_folder,
                                                        ErrorSite site) const;
  std::unique_ptr<host_detail::Sink> SinkFor(std::string_view name, ErrorSite site, bool raw = true);
  std::string Absolute(std::string_view linux_path) const;

  std::unique_ptr<host_detail::Gate> gate_;
  std::string current_directory_;
  std::map<std::string, std::string, std::less<>> environment_;
  std::optional<Date> today_;
  std::optional<int> print_wait_ms_;
  std::set<std::string, std::less<>> remakeable_;  // Linux paths, see MarkRemakeable
};
