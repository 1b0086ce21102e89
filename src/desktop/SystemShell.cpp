/*
 * Hands a link to SDL; a failure is only printed to stderr, never reported to the caller.
 */
#include <SDL.h>

#include <cstdio>

#include "desktop/Shell.h"

namespace desktop {

void SystemShell::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "veloria: cannot open a link: %s\n", SDL_GetError());
}

}  // namespace desktop
