#pragma once
// A shared library opened when a command first needs it, not when the program starts,
// so that the program starts with only what every run uses and a system without the
// library can still do everything else. Each library is a struct of pointers, one per
// symbol, that opens itself in its constructor:
//
//   struct CairoLibrary : SharedLibrary {
//     PARETO_CAIRO_FUNCTIONS(PARETO_LIBRARY_POINTER)
//     CairoLibrary() { Open({"libcairo.so.2", "libcairo2"}, {PARETO_CAIRO_FUNCTIONS(PARETO_LIBRARY_SYMBOL)}); }
//   };
//   inline const CairoLibrary& Cairo() { return OpenedOnce<CairoLibrary>(); }
#include <initializer_list>
#include <string>
#include <string_view>

// Where a library comes from, for the message when it cannot be opened.
struct LibraryName {
  const char* soname;         // what the dynamic loader looks for, e.g. "libcairo.so.2"
  std::string_view package;   // the Debian package that installs it
};

// One symbol to look up and the pointer that receives it (a function pointer, or a
// pointer to a variable).
struct LibrarySymbol {
  template <class T>
  LibrarySymbol(const char* symbol, T** slot) : name(symbol), at(slot) {}
  const char* name;
  void* at;  // the address of the receiving pointer
};

struct SharedLibrary {
  bool loaded = false;  // the library opened and has every symbol
  // Why not: "SONAME (Debian package PACKAGE): " and the loader's reason, or which
  // symbols the library lacks.
  std::string error;

 protected:
  // Opens the library (kept open for the life of the process, as its symbols are) and
  // fills every symbol's pointer; loaded only when all are found.
  void Open(const LibraryName& library, std::initializer_list<LibrarySymbol> symbols);
};

// The library of type Library, opened on the first call. One per process, as the
// dynamic loader's own state is.
template <class Library>
const Library& OpenedOnce() {
  static const Library library;
  return library;
}

// A member pointer of a library struct, typed as the library's header declares it.
#define PARETO_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
// The symbol of that member, for SharedLibrary::Open.
#define PARETO_LIBRARY_SYMBOL(name) LibrarySymbol{#name, &name},
