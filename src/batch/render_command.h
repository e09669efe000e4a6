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

inline constexpr std::string_view RenderUsage =
    "Usage: pareto render [--adapter=NAME] [--mode=N] [--format=png|svg|pdf]\n"
    "                     [--scale=N | --width=PIXELS] [--page=a4|letter] [--out=PATH] CHART.BAR...\n"
    "       pareto render [--adapter=NAME] [--mode=N] --print=FILE [--printer=N] CHART.BAR\n"
    "\n"
    "Draws each chart as PLOT CHART ON SCREEN would and writes it as a picture: to PATH\n"
    "when one chart is given and PATH ends like the picture's format (.png, .svg, .pdf),\n"
    "otherwise into the folder PATH (default: the current folder) as NAME.png (.svg,\n"
    ".pdf) after the chart's name. A full-page horizontal chart gives two pictures,\n"
    "NAME-1.png and NAME-2.png, or one PDF of two pages.\n"
    "\n"
    "  --adapter=NAME   emulated display adapter: vga (default), ega, ega64, egamono,\n"
    "                   cga, mcga, herc, att400, pc3270\n"
    "  --mode=N         video mode of that adapter; default: the mode in vidmode.dat of\n"
    "                   the current folder, else the adapter's highest mode\n"
    "  --format=F       png (default: the graphics screen itself, pixel for pixel), svg\n"
    "                   or pdf (vectors, sharp at any size); without it the extension of\n"
    "                   --out decides\n"
    "  --scale=N        a picture N times the screen's size, 1 to 8 (PNG pixels; the\n"
    "                   size of an SVG or PDF page)\n"
    "  --width=PIXELS   a picture this wide (16 to 16384), as high as the screen's shape\n"
    "                   makes it\n"
    "  --page=SHEET     PDF on a landscape a4 or letter sheet instead of a page of the\n"
    "                   picture's own size\n"
    "  --out=PATH       picture file or folder\n"
    "  --print=FILE     print the chart instead (pictures too when --out is given): the\n"
    "                   printer's bytes, upright or sideways as the chart says, go to FILE\n"
    "  --printer=N      print with entry N of PRINTERS.DAT; default: the printer chosen\n"
    "                   with INSTALL NEW PRINTER (chrtmode.dat)\n"
    "\n"
    "PDF, SVG and scaled PNG pictures are drawn with the cairo library (Debian package\n"
    "libcairo2), loaded when the first one is made. A --mode that the adapter does not\n"
    "have, and a printer that cannot be had, are refused before any chart is read.\n"
    "\n"
    "Exit status: 0 when every chart was drawn, 1 when a chart could not be read or its\n"
    "picture not written (the others are still drawn) or --printer is past the entries\n"
    "of PRINTERS.DAT, 2 for a bad command line, a mode the adapter does not have or a\n"
    "missing cairo library, 60 when no printer has been chosen for --print or no printer\n"
    "files are found for --printer.\n";
