// gaFunUFORay: finds the cabin once, sets it going and switches off (hidden) when the cabin has stopped.
#include "game/world/gaFunUFORay.h"

#include <cstdio>

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/world/gaFunWC.h"

gaFunWC* gaFunUFORay::cabin() const {
    enEgg* e = m_cabin.get();
    return e && !e->isDead() ? dynamic_cast<gaFunWC*>(e->behaviour(0)) : nullptr;
}

void gaFunUFORay::update(enEgg* egg) {
    if (!egg || !active) return;
    if (updates == 0) {
        static const enName kCabin("WCObject");
        m_cabin = enEggHandle(enEggManager::instance().findByName(kCabin));
        gaFunWC* wc = cabin();
        if (!wc) {
            std::printf("gaFunUFORay: no \"WCObject\" with a gaFunWC first; the ray goes out\n");
            egg->set3dPartFlag(false);
            active = false;
            return;
        }
        wc->running = true;
    }
    ++updates;
    gaFunWC* wc = cabin();
    if (!wc || !wc->running) {
        // Set going again at its end, the cabin only stops once more where it is: it flies once.
        if (wc) wc->running = true;
        egg->set3dPartFlag(false);
        active = false;
    }
}
