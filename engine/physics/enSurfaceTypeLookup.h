// What game code asks of the surface-type table the settings keep in the broker under
// "Surface/enSurfaceTypeParser": a type's index and its contact values, by the type's name. The table's data
// record implements this; while the broker holds no table there is none, and callers use their own defaults.
#pragma once
#include <cstdint>

class enSurfaceTypeLookup {
public:
    virtual ~enSurfaceTypeLookup() = default;

    /// The first index whose type name (such as "$surfacetype(tarmac)") the name matches, or -1.
    virtual int32_t findSurfaceIndex(const char* typeName) const = 0;
    /// The friction and restitution of the type found by name; entry 0's when no type matches.
    virtual float frictionByName(const char* typeName) const = 0;
    virtual float restitutionByName(const char* typeName) const = 0;

    /// The table stored under "Surface/enSurfaceTypeParser" (of that type), or null.
    static const enSurfaceTypeLookup* find();
};
