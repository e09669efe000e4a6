#pragma once
// The program's one failure path: a run-time error with its DOS error code and the
// address of the failing operation. Thrown by the host layer and the arithmetic helpers,
// caught only by the main loop, which shows the error screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The error address is the segment:offset a run-time error report gives. It is made from
// the failing call's place in our source: the segment is a 16-bit FNV-1a hash of the
// source file's base name, the offset its line number. So an address is stable from build
// to build and names the one place in the code, which is what a user reporting it needs.
// A place in our source, taken where a routine is called (the compiler builtins work on
// every compiler we build with, std::source_location does not).
struct SourcePlace {
  const char* file = "";
  unsigned line = 0;
  static constexpr SourcePlace Current(const char* file = __builtin_FILE(),
                                       unsigned line = __builtin_LINE()) {
    return SourcePlace{file, line};
  }
};

struct ErrorSite {
  uint16_t segment = 0;
  uint16_t offset = 0;
  // Where Here() was called; the segment is made from it only when an error is shown,
  // so that the many calls that never fail pay nothing for it.
  const char* file = nullptr;

  static constexpr ErrorSite Here(const char* file_name = __builtin_FILE(),
                                  unsigned line = __builtin_LINE()) {
    return ErrorSite{0, static_cast<uint16_t>(line), file_name};
  }
  static constexpr ErrorSite Here(SourcePlace where) { return Here(where.file, where.line); }

  constexpr uint16_t Segment() const {
    if (file == nullptr) return segment;
    std::string_view name = file;
    if (auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
  }
};

struct RunError {
  int code = 0;
  ErrorSite site;
};

// DOS and run-time error codes the program raises itself.
namespace ErrorCode {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidDrive = 15;
inline constexpr int NotSameDevice = 17;
inline constexpr int DiskReadError = 100;
inline constexpr int DiskWriteError = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int FileNotOpenForInput = 104;
inline constexpr int FileNotOpenForOutput = 105;
inline constexpr int InvalidNumericFormat = 106;
inline constexpr int WriteProtected = 150;
inline constexpr int DriveNotReady = 152;
inline constexpr int PrinterOffLine = 160;
inline constexpr int DivisionByZero = 200;
inline constexpr int FloatingOverflow = 205;
inline constexpr int InvalidFloatingOperation = 207;
}  // namespace ErrorCode

[[noreturn]] inline void Fail(int code, ErrorSite site = ErrorSite::Here()) {
  throw RunError{code, site};
}

// Ends the program with an exit code from wherever it is (a normal quit, Ctrl-C in a
// field, a missing printer driver, a graphics start-up failure). Caught by main, which
// lets the display tidy up before the process exits.
struct ProgramExit {
  ProgramExit(int exit_code = 0, std::string why = {}, bool save = false)
      : code(exit_code), message(std::move(why)), save_first(save) {}
  int code = 0;
  // Why the program ended, told again on standard error once the display has gone, where
  // the user can still read it.
  std::string message;
  // The unsaved-changes question comes first: the program ends for a reason that is not
  // the user's choice, and the chart must not go with it.
  bool save_first = false;
};
