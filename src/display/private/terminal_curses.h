#pragma once
// Curses is loaded when the terminal display starts, not when the program starts: the
// batch commands, the headless display and the window display need none of it, and a
// system without it can still render charts. The terminal display calls curses through
// the table below.
#include "display/private/terminal_keys.h"  // curses.h, with its macros kept out
#include "host/shared_library.h"

#define PARETO_CURSES_FUNCTIONS(X)                                                        \
  X(newterm) X(set_term) X(delscreen) X(endwin) X(raw) X(noecho) X(nonl) X(keypad)        \
  X(meta) X(intrflush) X(set_escdelay) X(key_defined) X(define_key) X(keyok)              \
  X(has_colors) X(start_color) X(init_pair) X(tigetstr) X(tiparm) X(putp) X(beep)         \
  X(curs_set) X(wtimeout) X(wget_wch) X(clearok) X(wbkgdset) X(werase) X(wrefresh)        \
  X(setcchar) X(mvwadd_wch) X(wmove) X(mvcur)

#define PARETO_CURSES_VARIABLES(X) \
  X(stdscr, WINDOW*) X(curscr, WINDOW*) X(COLS, int) X(LINES, int) X(COLORS, int) X(COLOR_PAIRS, int)

struct CursesLibrary : SharedLibrary {
  PARETO_CURSES_FUNCTIONS(PARETO_LIBRARY_POINTER)
#define PARETO_CURSES_VARIABLE(name, type) type* name##_at = nullptr;
  PARETO_CURSES_VARIABLES(PARETO_CURSES_VARIABLE)
#undef PARETO_CURSES_VARIABLE

  // The terminal-information functions (tigetstr, putp) live in tinfo, which curses
  // brings along: a look-up through its handle finds them there.
  CursesLibrary() {
#define PARETO_CURSES_VARIABLE_SYMBOL(name, type) LibrarySymbol{#name, &name##_at},
    Open({"libncursesw.so.6", "libncursesw6"},
         {PARETO_CURSES_FUNCTIONS(PARETO_LIBRARY_SYMBOL) PARETO_CURSES_VARIABLES(PARETO_CURSES_VARIABLE_SYMBOL)});
#undef PARETO_CURSES_VARIABLE_SYMBOL
  }

  WINDOW* Screen() const { return *stdscr_at; }
  WINDOW* Current() const { return *curscr_at; }
  int Cols() const { return *COLS_at; }
  int Lines() const { return *LINES_at; }
  int Colors() const { return *COLORS_at; }
  int ColorPairs() const { return *COLOR_PAIRS_at; }
};

// The curses functions, loaded on the first call.
inline const CursesLibrary& TerminalCurses() { return OpenedOnce<CursesLibrary>(); }
