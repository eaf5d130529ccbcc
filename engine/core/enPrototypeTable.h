// Prototype tables: the classes of one registration list, each at its position in that list.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/core/enName.h"

/// One class of a prototype list. A class gets its row when it is written; rows stay in list order.
template <typename T> struct enPrototypeRow {
    int32_t position;  // 1-based place in the full list
    const char* className;
    T* (*make)();
};

/// Creates one prototype per row, in row order, and hands each to `add`. A prototype whose class name
/// differs from its row is a programming fault: it is reported and destroyed.
template <typename T, typename Add>
void enRegisterPrototypes(std::span<const enPrototypeRow<T>> rows, const char* who, Add&& add, enName (*nameOf)(const T&)) {
    for (const enPrototypeRow<T>& row : rows) {
        T* prototype = row.make();
        if (!prototype) continue;
        if (nameOf(*prototype) != enName(row.className)) {
            std::printf("%s: prototype at %d answers class %s, not %s\n", who, int(row.position),
                        nameOf(*prototype).text() ? nameOf(*prototype).text() : "?", row.className);
            delete prototype;
            continue;
        }
        add(prototype);
    }
}
