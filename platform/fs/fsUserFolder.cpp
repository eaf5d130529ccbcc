// fsUserFolder over SDL_GetPrefPath, which needs no SDL start and follows the XDG rules.
#include "platform/fs/fsUserFolder.h"

#include <SDL.h>

std::string fsUserFolder() {
    char* path = SDL_GetPrefPath("", "Sornfury");
    if (!path) return std::string();
    std::string folder(path);
    SDL_free(path);
    return folder;
}
