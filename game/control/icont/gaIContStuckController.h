// Notices a slow computer car blocked in front (a contact or the landscape just ahead) and backs it up with
// the reverse latch, released once it has backed off, faces its target again, or after 5 s.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

class gaIContDriver;

class gaIContStuckController {
public:
    enum State : int32_t { DRIVING = 0, FACING_AWAY = 1, STUCK_MOVED = 2, STUCK_AGAIN = 3 };

    void update(gaIContDriver& driver);
    bool stuck(gaIContDriver& driver, const enVector3& probe) const;
    bool release(gaIContDriver& driver, const enVector3& probe) const;

    /// Shared by every driver of the race: the last stuck event of any car picks the release rule for all.
    int32_t state = DRIVING;
};
