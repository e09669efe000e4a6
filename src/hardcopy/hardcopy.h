#pragma once
// Hardcopy dispatch and the output device: the key after a plotted page, the choice of
// back end by the printer's name, the printer stream, the progress display and the form
// feed command.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Program;

inline constexpr std::string_view PrinterProgressPrefix = "Writing printer output To ";
inline constexpr std::string_view FilmProgressPrefix = "Writing SCODL output to ";
inline constexpr std::string_view PrinterDriverNotFoundMessage = "Printer driver not found.";

// Program entry: the standard printer stream on LPT1. Nothing reaches the print system
// before the first byte, so a machine without one starts as well.
void OpenStandardPrinter(Program& p);

// Called by the plotters after each drawn page. P (or p) prints the page, any other key
// (an extended one read whole) prints nothing; with page > 1 after a P the page prints
// without a key. Not interactive (no command drew the page): nothing is asked.
// more_pages: a later page of the same chart follows, so that a printer taking whole
// documents waits for it.
void HardcopyPrompt(Program& p, std::string_view chart_name, bool upright, bool interactive, int16_t page,
                    bool more_pages = false);

// The three back ends, writing the chart on the graphics screen. With no printer chosen
// (no chrtmode.dat) the dot-matrix dump shows "Printer driver not found.", waits for a
// key and ends the program with exit code 60, the unsaved-changes question first.
void PrintScreenDump(Program& p, std::string_view chart_name, bool upright);
void LaserJetOutput(Program& p, std::string_view chart_name, bool upright);
void ScodlOutput(Program& p, std::string_view data_path, std::string_view chart_name);

// PrinterStream for a printer back end: the standard printer for PRN and LST, else the
// device or file of the output setting, opened (a file created or truncated).
void OpenPrinterStream(Program& p, std::string_view chart_name);
// A device or file is closed (a file completed on disk); on the standard printer the
// print job ends and the stream stays open.
void ClosePrinterStream(Program& p);
// Every byte reaches the printer unchanged already; the console's text goes to the
// graphics screen from here on.
void SetStreamRaw(Program& p);
// The print job on PrinterStream is complete.
void EndNetworkPrintJob(Program& p);
// The progress text in the strip at the top of the graphics screen.
void ShowProgress(Program& p, std::string_view prefix, std::string_view chart_name);
std::string ProgressText(const Program& p, std::string_view prefix, std::string_view chart_name);
// Main-menu command 15: a form feed and a line end to the standard printer, as one print
// job, when the output device is PRN or LST; otherwise nothing.
void FormFeedCommand(Program& p);

// The batch hardcopy of the chart on the graphics screen into output_file, with entry
// printer_entry (from 1) of PRINTERS.DAT, or the printer of chrtmode.dat when none is
// given; upright or sideways as the chart says. Nothing is read from the keyboard.
// An entry that is not in PRINTERS.DAT, or missing printer files: run-time error 2 (100
// for a PRINTERS.DAT cut short); no chrtmode.dat: "Printer driver not found." and exit
// code 60 as in an interactive dump. The PDF printer's pages are one document of every
// page, written once the last is drawn (more_pages false): one print job on a printer
// device, handed over as a document for the print system to convert.
void PrintChartToFile(Program& p, std::optional<int> printer_entry, std::string_view output_file,
                      int16_t page = 1, bool more_pages = false);
