#include "host/shared_library.h"

#include <dlfcn.h>

#include <cstring>

void SharedLibrary::Open(const LibraryName& library, std::initializer_list<LibrarySymbol> symbols) {
  const std::string named =
      std::string(library.soname) + " (Debian package " + std::string(library.package) + "): ";
  void* handle = dlopen(library.soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = named + (why != nullptr ? why : "cannot be loaded");
    return;
  }
  std::string missing;
  for (const LibrarySymbol& symbol : symbols) {
    void* found = dlsym(handle, symbol.name);
    // A function's address lands in a function pointer: copied as bytes, which POSIX
    // makes the same size as a data pointer.
    std::memcpy(symbol.at, &found, sizeof found);
    if (found == nullptr) missing += (missing.empty() ? "" : ", ") + std::string(symbol.name);
  }
  if (!missing.empty()) {
    error = named + library.soname + " lacks " + missing;
    return;
  }
  loaded = true;
}
