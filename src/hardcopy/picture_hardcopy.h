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
// the printer or file of the output setting. The pages of a full-page chart go as one
// document of two sheets, sent once the last is drawn (more_pages false).
void PdfPrinterHardcopy(Program& p, std::string_view chart_name, bool upright, int16_t page, bool more_pages);
// The PDF of the recorded screen's sheet and the sheets of the chart's pages before it
// (page 1 starts anew), a page each. Throws PictureError.
std::vector<uint8_t> PdfPrinterSheets(Program& p, bool upright, int16_t page);
