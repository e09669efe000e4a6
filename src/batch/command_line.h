#pragma once
// The command line of the commands without menus (and of the program itself): options
// written NAME=VALUE, and the exit codes and usage report every command shares.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/number_text.h"

inline constexpr int ExitFailed = 1;
inline constexpr int ExitUsage = 2;

// The value of an option "NAME=VALUE" when arg is that option (an empty value counts).
inline std::optional<std::string> OptionValue(std::string_view arg, std::string_view name) {
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
    return std::string(arg.substr(name.size() + 1));
  return std::nullopt;
}

// "pareto COMMAND: message" and where the help is, on standard error; the usage exit code.
inline int UsageError(std::string_view command, const std::string& message) {
  std::cerr << "pareto " << command << ": " << message << "\nTry 'pareto " << command << " --help'.\n";
  return ExitUsage;
}

// The value of an option when it is a whole number from lo to hi.
inline std::optional<int> WholeNumber(std::string_view text, int lo, int hi) {
  const auto n = ParseInteger(text);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

// Reads a command's arguments in order. "--help" writes usage to standard output and
// ends the command (exit code 0). An argument that starts with '-' goes to
// options.Take, which returns an empty text when it took it, what is wrong with it, or
// nullopt when it is none of the command's options; every other argument is one of the
// command's files. Returns the exit code when the command ends here.
template <class Options>
std::optional<int> ReadCommandLine(std::string_view command, std::string_view usage,
                                   const std::vector<std::string>& args, Options& options,
                                   std::vector<std::string>& files) {
  for (const std::string& arg : args) {
    if (arg == "--help") {
      std::cout << usage;
      return 0;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
    } else if (const std::optional<std::string> wrong = options.Take(arg); !wrong) {
      return UsageError(command, "unknown option '" + arg + "'");
    } else if (!wrong->empty()) {
      return UsageError(command, *wrong);
    }
  }
  return std::nullopt;
}
