#pragma once
// The chart file of the whole-program hardcopy tests.
#include <string>

// A small chart file: two bars, upright hardcopy.
inline std::string SalesChart() {
  const char* lines[] = {"Sales 1990", "By region", "Units", "n1", "n2", "", " ", "2", "150.0", " 0.0", "12.3", "4",
                         "West", "0", "100.0", "14", "East", "1", "", "3", "10", "1", "0", "15", "11", "15", "1", "0",
                         "Dollars", "1", "0.90", " 3", "1", "0", "1", "1", "8", "2", "6", "2", "6", "2", "0", "1", "1",
                         "1", "1", "1", "0", "1", "0", "1", " 25.0", "60", "400", "70", "616", "1", "1", "1", "0", "0",
                         "1", "Region", "250", "0", "0", "2", "0", "1"};
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\r\n";
  for (int i = 0; i < 50; ++i) text += "\r\n";
  return text;
}
