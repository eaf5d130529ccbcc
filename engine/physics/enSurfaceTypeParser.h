// The table of the 16 surface types (friction, restitution, quality, track texture, solid) and the
// matching of material names to them through their "$surfacetype(" marker.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlData.h"

class enSurfaceTypeParser : public enXmlData {
public:
    static constexpr int32_t kCount = 16;

    enSurfaceTypeParser();
    enXmlData* create() const override { return new enSurfaceTypeParser(); }
    enXmlData* clone() const override { return new enSurfaceTypeParser(*this); }
    enXmlNode* writeFields() const override;
    /// Reads the six properties of every index; properties of index 16 or more are not looked for.
    void readFields(const enXmlNode* element) override;

    /// The first index whose type name the material name matches, or -1.
    int32_t findSurfaceIndex(enName material) const;
    /// The first index whose type name is exactly the text, or -1.
    int32_t findByTypeName(const char* typeName) const;
    // Entries by index; an index outside 0 to 15 (-1 for "no type") reads entry 0.
    float frictionOf(int32_t index) const { return friction[clamped(index)]; }
    float restitutionOf(int32_t index) const { return restitution[clamped(index)]; }
    float qualityOf(int32_t index) const { return quality[clamped(index)]; }
    const enResourceRef& trackTextureOf(int32_t index) const { return trackTexture[clamped(index)]; }
    bool isSolid(int32_t index) const { return (solidBits >> clamped(index)) & 1u; }
    /// The entry of the type named exactly so ("$surfacetype(metal)"); entry 0 when none is.
    float frictionByName(const char* typeName) const { return frictionOf(findByTypeName(typeName)); }
    float restitutionByName(const char* typeName) const { return restitutionOf(findByTypeName(typeName)); }

    std::string names[kCount];
    float quality[kCount];
    float friction[kCount];
    float restitution[kCount];
    enResourceRef trackTexture[kCount];
    uint32_t solidBits = 0;

private:
    static int32_t clamped(int32_t index) { return index >= 0 && index < kCount ? index : 0; }
};

/// The broker's table under "Surface/enSurfaceTypeParser", or null.
enSurfaceTypeParser* getSurfaceTypeParser();
/// Whether the material name's marker text, from "$surfacetype(" to the first ")" after it, is the
/// type name byte for byte. A name without the marker or without a ")" after it matches nothing.
bool matchesSurfaceName(enName material, const char* typeName);
/// The material name with the marker and the type's parentheses taken out ("mud$surfacetype(tarmac)"
/// gives "mudtarmac"); 0 without the marker or a ")".
enName extractSurfaceName(enName material);
/// The broker table's index for the material, or -1 without a table.
int32_t surfaceIndexForMaterial(enName material);
/// The factory the engine's data-record list registers.
enXmlData* makeSurfaceTypeParser();
