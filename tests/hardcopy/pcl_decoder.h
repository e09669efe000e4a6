#pragma once
// Reads a LaserJet raster job back: the commands in order and the raster rows, so that a
// test can compare what the printer would print with the screen.
#include <cstdint>
#include <string>
#include <vector>

struct PclJob {
  std::vector<std::string> commands;         // each escape command without ESC, rows as "*b<n>W"
  std::vector<std::vector<uint8_t>> rows;    // the data of each "*b<n>W", in order
  std::string error;                         // empty when the stream was well formed
};

inline PclJob DecodePcl(const std::vector<uint8_t>& bytes) {
  PclJob job;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != 27) {
      job.error = "byte " + std::to_string(i) + " is not an escape";
      return job;
    }
    ++i;
    std::string command;
    // Parameterised commands: two characters, a number, and a final capital letter.
    while (i < bytes.size()) {
      const char c = static_cast<char>(bytes[i++]);
      command.push_back(c);
      if (command.size() > 2 && c >= 'A' && c <= 'Z') break;
    }
    job.commands.push_back(command);
    if (command.size() > 3 && command.rfind("*b", 0) == 0 && command.back() == 'W') {
      const std::size_t n = std::stoul(command.substr(2, command.size() - 3));
      if (i + n > bytes.size()) {
        job.error = "row data runs past the end";
        return job;
      }
      job.rows.emplace_back(bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + n));
      i += n;
    }
  }
  return job;
}

// Pixel x of a raster row is printed.
inline bool RowDot(const std::vector<uint8_t>& row, int x) {
  const std::size_t k = static_cast<std::size_t>(x / 8);
  return k < row.size() && (row[k] & (128 >> (x % 8))) != 0;
}
