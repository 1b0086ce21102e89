#include <SDL.h>

#include <cstdio>
#include <iterator>

#include "desktop/Shell.h"

namespace desktop {

void SystemShell::openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "veloria: cannot open a link: %s\n", SDL_GetError());
}

bool SystemShell::confirmExit() {
    enum Choice { Stay, Quit };
    // In English: the box is drawn with the system's fonts, which may have no Hangul.
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, Stay, "Keep playing"},
                                                {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, Quit, "Quit"}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                                 SDL_GetKeyboardFocus(),
                                 "Veloria",
                                 "Quit the game?",
                                 std::size(buttons),
                                 buttons,
                                 nullptr};
    int choice = Stay;
    if (SDL_ShowMessageBox(&box, &choice) != 0)
        std::fprintf(stderr, "veloria: cannot show a dialog: %s\n", SDL_GetError());
    return choice == Quit;
}

}  // namespace desktop
