// gaGameHooks: the singleton; the settings, start scene and prototype lists arrive with the game object.
#include "game/gaGameHooks.h"

gaGameHooks& gaGameHooks::instance() {
    static gaGameHooks* hooks = new gaGameHooks();
    return *hooks;
}
