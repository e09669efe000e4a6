#pragma once
// `pareto render`: charts to pictures (PNG, SVG, PDF) without the menus. Each chart file is loaded
// as "GET CHART FILE FROM DISK" loads it (no questions), drawn as "PLOT CHART ON SCREEN"
// draws it, and the graphics screen is written as a PNG, or its recorded drawing as a
// PDF, SVG or larger PNG.
#include <string>
#include <string_view>
#include <vector>

// The arguments after "render". Returns the exit code: 0 when every chart was drawn,
// 1 when any could not be read or written (each reported on standard error, the others
// still drawn), 2 for a bad command line.
int RenderCommand(const std::vector<std::string>& args);

inline constexpr std::string_view RenderUsage = R"(Usage: pareto render [--adapter=NAME] [--mode=N] [--format=png|svg|pdf]
                     [--scale=N | --width=PIXELS] [--page=a4|letter] [--out=PATH] CHART.BAR...
       pareto render [--adapter=NAME] [--mode=N] --print=FILE [--printer=N] CHART.BAR

Draws each chart as PLOT CHART ON SCREEN would and writes it as a picture: to PATH
when one chart is given and PATH ends like the picture's format (.png, .svg, .pdf),
otherwise into the folder PATH (default: the current folder) as NAME.png (.svg,
.pdf) after the chart's name. A full-page horizontal chart gives two pictures,
NAME-1.png and NAME-2.png, or one PDF of two pages.

  --adapter=NAME   emulated display adapter: vga (default), ega, ega64, egamono,
                   cga, mcga, herc, att400, pc3270
  --mode=N         video mode of that adapter; default: the mode in vidmode.dat of
                   the current folder, else the adapter's highest mode
  --format=F       png (default: the graphics screen itself, pixel for pixel), svg
                   or pdf (vectors, sharp at any size); without it the extension of
                   --out decides
  --scale=N        a picture N times the screen's size, 1 to 8 (PNG pixels; the
                   size of an SVG or PDF page)
  --width=PIXELS   a picture this wide (16 to 16384), as high as the screen's shape
                   makes it
  --page=SHEET     PDF on a landscape a4 or letter sheet instead of a page of the
                   picture's own size
  --out=PATH       picture file or folder
  --print=FILE     print the chart instead (pictures too when --out is given): the
                   printer's bytes, upright or sideways as the chart says, go to FILE
  --printer=N      print with entry N of PRINTERS.DAT; default: the printer chosen
                   with INSTALL NEW PRINTER (chrtmode.dat)

PDF, SVG and scaled PNG pictures are drawn with the cairo library (Debian package
libcairo2), loaded when the first one is made. A --mode that the adapter does not
have, and a printer that cannot be had, are refused before any chart is read.

Exit status: 0 when every chart was drawn, 1 when a chart could not be read or its
picture not written (the others are still drawn) or --printer is past the entries
of PRINTERS.DAT, 2 for a bad command line, a mode the adapter does not have or a
missing cairo library, 60 when no printer has been chosen for --print or no printer
files are found for --printer.
)";
