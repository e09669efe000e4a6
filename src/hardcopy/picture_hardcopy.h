#pragma once
// The hardcopy as a picture: to an output device named like a picture file (REPORT.PDF,
// CHART.SVG, PAGE.PNG under "OTHER"), vectors for PDF and SVG and four times the screen
// for PNG; and the PDF printer entry, whose page goes to the print system as a PDF
// document that it converts for the printer it drives.
#include <cstdint>
#include <string_view>
#include <vector>

struct Program;

// The output device names a picture file (PDF, SVG or PNG).
bool OutputIsPicture(const Program& p);
// The printer is the PDF entry: its name holds "PDF".
bool IsPdfPrinter(const Program& p);
// Before a plot: the graphics library records the drawing when the hardcopy will be a
// picture, and records nothing otherwise.
void RecordForHardcopy(Program& p);

// The page on the screen into the picture file. A full-page chart's pages are NAME-1
// and NAME-2 (PNG, SVG) or the pages of one PDF, written again with each page.
void PictureHardcopy(Program& p, std::string_view chart_name, bool upright, int16_t page);
// The page on the screen as a PDF sheet (A4, or Letter where the system's paper is) to
// the printer or file of the output setting.
void PdfPrinterHardcopy(Program& p, std::string_view chart_name, bool upright);
// That sheet's PDF, of the recorded screen. Throws PictureError.
std::vector<uint8_t> PdfPrinterSheet(Program& p, bool upright);
// The sheets of a chart's pages so far, page 1 starting anew, as one PDF of a page each.
std::vector<uint8_t> PdfPrinterSheets(Program& p, bool upright, int16_t page);
