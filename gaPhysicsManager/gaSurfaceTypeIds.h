// The surface indices of the fourteen named surface types that the vehicle code, its particles and its output
// compare against, looked up in the surface-type table once, on first use, and never again.
#pragma once
#include <cstdint>

class enSurfaceTypeParser;

class gaSurfaceTypeIds {
public:
    static constexpr int32_t kCount = 14;

    /// The table, built on first use; -1 everywhere when there was no surface-type table then. Inline, with the
    /// building out of line, so that a look-up is a test of the guard and no call.
    static const gaSurfaceTypeIds& instance() {
        static const gaSurfaceTypeIds table = fromCurrentTable();
        return table;
    }
    /// A table read from the given surface-type table now (every field -1 without one).
    explicit gaSurfaceTypeIds(const enSurfaceTypeParser* parser);

    /// The type name of field i, such as "$surfacetype(tarmac)".
    static const char* typeName(int32_t i);
    /// Field i in the table's order, -1 outside it.
    int32_t byField(int32_t i) const;

    int32_t tarmac = -1;
    int32_t harddirt = -1;
    int32_t harddirt2 = -1;
    int32_t gravel = -1;
    int32_t grass = -1;
    int32_t mud = -1;
    int32_t metal = -1;
    int32_t rubber = -1;
    int32_t rock = -1;
    int32_t hay = -1;
    int32_t water = -1;
    int32_t sands = -1;
    int32_t shortcut_dirt = -1;
    int32_t shortcut_grass = -1;

private:
    static gaSurfaceTypeIds fromCurrentTable();
};
