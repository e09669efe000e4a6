#pragma once
// What pareto render refuses before it reads any chart: a video mode the adapter does
// not have, and a hardcopy for which there is no printer.
#include <optional>
#include <string>
#include <string_view>

class Graph;
class Host;

struct RenderRefusal {
  std::string message;
  int exit_code = 1;
};

// A mode outside the adapter's range: the message lists the modes it has (exit code 2).
std::optional<RenderRefusal> RefuseMode(Graph& graph, std::string_view adapter_name, int mode);

// The printer of a --print run: entry printer_entry of PRINTERS.DAT, else chrtmode.dat
// in the current folder. No printer files, or no chrtmode.dat: "Printer driver not
// found." (exit code 60); an entry past the end of PRINTERS.DAT, or a PRINTERS.DAT that
// cannot be read: a message that names the printer file (exit code 1).
std::optional<RenderRefusal> RefusePrinter(Graph& graph, Host& host, std::optional<int> printer_entry);
