// The UFO's ray: once switched on it sets the entity "WCObject" flying and switches itself off when it lands.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class gaFunWC;

class gaFunUFORay : public enAI {
public:
    gaFunUFORay() : enAI("gaFunUFORay") {}
    enAI* create() const override { return new gaFunUFORay(); }
    void update(enEgg* egg) override;

    /// The cabin's behaviour when "WCObject" still exists and its first behaviour is a gaFunWC; else null.
    gaFunWC* cabin() const;

    bool active = false;  // switched on by the UFO mover; read back by it
    int32_t updates = 0;  // switched-on updates

private:
    enEggHandle m_cabin;  // "WCObject", found at the first switched-on update
};
