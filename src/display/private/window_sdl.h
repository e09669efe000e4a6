#pragma once
// SDL is loaded when the window display starts, not when the program starts: its
// libraries (video, audio, desktop) take longer to load than the whole rest of the
// program takes to reach its menu, and the terminal and headless displays need none of
// them. The window display calls SDL through the table below; each SDL_ name used in
// window.cpp is redirected to it.
#include <SDL2/SDL.h>

#include "host/shared_library.h"

#define PARETO_SDL_FUNCTIONS(X)                                                              \
  X(SDL_CloseAudioDevice) X(SDL_CreateRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow)     \
  X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow)                          \
  X(SDL_GetDisplayUsableBounds) X(SDL_GetRendererOutputSize) X(SDL_GetTicks64) X(SDL_Init)   \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetWindowSize) X(SDL_SetWindowFullscreen)               \
  X(SDL_InitSubSystem) X(SDL_OpenAudioDevice) X(SDL_PauseAudioDevice) X(SDL_PollEvent)       \
  X(SDL_QuitSubSystem)                                                                       \
  X(SDL_Quit) X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_SetHint)       \
  X(SDL_SetRenderDrawColor) X(SDL_SetWindowMinimumSize) X(SDL_StartTextInput)                \
  X(SDL_UpdateTexture) X(SDL_WaitEventTimeout)

// The SDL functions, loaded on the first call; loaded is false when SDL is not installed.
struct SdlLibrary : SharedLibrary {
  PARETO_SDL_FUNCTIONS(PARETO_LIBRARY_POINTER)
  SdlLibrary() { Open({"libSDL2-2.0.so.0", "libsdl2-2.0-0"}, {PARETO_SDL_FUNCTIONS(PARETO_LIBRARY_SYMBOL)}); }
};
inline const SdlLibrary& WindowSdl() { return OpenedOnce<SdlLibrary>(); }
