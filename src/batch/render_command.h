#pragma once
// `pareto render`: charts to PNG pictures without the menus. Each chart file is loaded
// as "GET CHART FILE FROM DISK" loads it (no questions), drawn as "PLOT CHART ON SCREEN"
// draws it, and the graphics screen is written as a PNG.
#include <string>
#include <string_view>
#include <vector>

// The arguments after "render". Returns the exit code: 0 when every chart was drawn,
// 1 when any could not be read or written (each reported on standard error, the others
// still drawn), 2 for a bad command line.
int RenderCommand(const std::vector<std::string>& args);

inline constexpr std::string_view RenderUsage =
    "Usage: pareto render [--adapter=NAME] [--mode=N] [--out=PATH] CHART.BAR...\n"
    "       pareto render [--adapter=NAME] [--mode=N] --print=FILE [--printer=N] CHART.BAR\n"
    "\n"
    "Draws each chart as PLOT CHART ON SCREEN would and writes the graphics screen as a\n"
    "PNG picture: to PATH when one chart is given and PATH ends in .png, otherwise into\n"
    "the folder PATH (default: the current folder) as NAME.png after the chart's name.\n"
    "A full-page horizontal chart gives two pictures, NAME-1.png and NAME-2.png.\n"
    "\n"
    "  --adapter=NAME   emulated display adapter: vga (default), ega, ega64, egamono,\n"
    "                   cga, mcga, herc, att400, pc3270\n"
    "  --mode=N         video mode of that adapter; default: the mode in vidmode.dat of\n"
    "                   the current folder, else the adapter's highest mode\n"
    "  --out=PATH       picture file or folder\n"
    "  --print=FILE     print the chart instead (pictures too when --out is given): the\n"
    "                   printer's bytes, upright or sideways as the chart says, go to FILE\n"
    "  --printer=N      print with entry N of PRINTERS.DAT; default: the printer chosen\n"
    "                   with INSTALL NEW PRINTER (chrtmode.dat)\n"
    "\n"
    "Exit status: 0 when every chart was drawn, 1 when a chart could not be read or its\n"
    "picture not written (the others are still drawn), 2 for a bad command line, 60 when\n"
    "no printer has been chosen for --print.\n";
