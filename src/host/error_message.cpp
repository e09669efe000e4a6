/*
 * Turns a run-time error code into its text by searching a short constant table from the top, with
 * one fallback text for codes that are not listed.
 */
#include "host/error_message.h"

std::string_view ErrorMessage(int code) {
  struct Entry {
    int code;
    std::string_view message;
  };
  // Static and made of literals, so the returned view stays valid for the whole run.
  static constexpr Entry table[] = {
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {6, "Invalid file handle or damaged file"},
      {12, "Invalid drive number"},
      {15, "Invalid drive"},
      {17, "Cannot rename across drives"},
      {100, "Disk read error"},
      {101, "Disk write error"},
      {102, "File not assigned"},
      {103, "File not open"},
      {105, "File not open for output"},
      {106, "Invalid numeric format"},
      {150, "Disk is write protected"},
      {152, "Drive not ready"},
      {153, "Unknown command"},
      {154, "CRC error in data"},
      {155, "Bad drive request structure length"},
      {156, "Disk seek error"},
      {157, "Unknown media type"},
      {158, "Sector not found"},
      {159, "Printer out of paper"},
      {160, "Device write fault"},
      {161, "Device read fault"},
      {162, "Hardware failure"},
      {200, "Division by zero"},
      {202, "Stack overflow error"},
      {203, "Heap overflow error"},
      {205, "Floating point overflow"},
      {206, "Floating pint underflow"},
      {207, "Invalid floating point operation"},
  };
  // The first entry with the code wins, so a code should be listed once. Gaps such as 104, 151 or
  // 201 and the value 0 run through to the fallback.
  for (const Entry& e : table)
    if (e.code == code) return e.message;
  return "Undefined error";
}
