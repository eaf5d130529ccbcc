// Scenarios of the editor tests and benchmarks: a broker of many keyed values, an EGG list of many
// descriptors, and a keyboard whose letters are held.
#pragma once
#include <cstdio>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enInputManager.h"

namespace sfTest {

/// `count` int values under "Bench/Group<g>/Sub<s>/Value<i>", 50 to a branch.
inline void fillBrokerValues(int count) {
    char key[96];
    for (int i = 0; i < count; ++i) {
        std::snprintf(key, sizeof key, "Bench/Group%d/Sub%d/Value%d", i / 500, (i / 50) % 10, i);
        enBroker::instance().setInt(enName(key), i);
    }
}

/// A new list of `count` descriptors named "Egg<i>" in a row along x, with the crate's model.
inline enEggDescriptorList* makeEggList(const char* name, int count) {
    enEggDescriptorList* list = enEggListRegistry::instance().createList(enName(name));
    char egg[32];
    for (int i = 0; i < count; ++i) {
        enEggDescriptor* d = enEggDescriptor::constructInList(*list);
        std::snprintf(egg, sizeof egg, "Egg%d", i);
        d->name = enName(egg);
        d->model3d = enResourceRef::fromPath("demo\\crate");
        d->transform3d = enMatrix44::identity();
        d->transform3d.m[3][0] = float(i);
    }
    return list;
}

/// Holds the letters given.
struct HeldKeys : enKeyboard {
    std::string held;
    bool charHeld(char c) override { return held.find(c) != std::string::npos; }
};

}  // namespace sfTest
