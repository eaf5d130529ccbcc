// The behaviour base: game logic that an entity carries in one of its four slots.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enEgg;
class enXmlNode;

class enAI {
public:
    explicit enAI(const char* className = "enAI", int32_t editorSlot = -1, uint8_t flag = 1)
        : editorSlot(editorSlot), flag(flag), className(className) {}
    virtual ~enAI() = default;

    /// A new instance of the own class with the constructor defaults (not a copy of this one).
    virtual enAI* create() const = 0;
    /// A new property element of the current settings, owned by the caller; null when none.
    virtual enXmlNode* writeProperties() const { return nullptr; }
    /// Reads the settings; called before the behaviour is attached.
    virtual void readProperties(enEgg* egg, enXmlNode* element) {
        (void)egg;
        (void)element;
    }
    /// One tick, with the entity that carries the behaviour.
    virtual void update(enEgg* egg) { (void)egg; }
    /// Called once when the behaviour is put into an entity's slot.
    virtual void start(enEgg* egg) { (void)egg; }

    int32_t editorSlot;  // the slot the editors offer the class in; -1 for every slot
    uint8_t flag;
    enName className;
};
