#pragma once
// The command line of the commands without menus (and of the program itself): options
// written NAME=VALUE, and the exit codes and usage report every command shares.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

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
