// enSurfaceTypeParser: the surface table as a data record, and the "$surfacetype(" name matching.
#include "engine/physics/enSurfaceTypeParser.h"

#include <cstdio>
#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"

namespace {
constexpr char kMarker[] = "$surfacetype(";
// sizeof also counts the closing zero byte, so one is taken off to leave 13, the offset from the
// "$" to the first character of the type's own name.
constexpr size_t kMarkerLength = sizeof kMarker - 1;

const enName kParserKey("Surface/enSurfaceTypeParser");
const enName kParserClass("enSurfaceTypeParser");

// The six property names of one entry. Reading and writing both build them here, so the two cannot
// drift apart. The longest at index 15, "Surface_TrackTexture_15", has 23 characters and fits the
// 32 bytes.
struct Keys {
    char type[32], quality[32], restitution[32], friction[32], texture[32], solid[32];
    explicit Keys(int32_t i) {
        std::snprintf(type, sizeof type, "Surface_Type_%d", int(i));
        std::snprintf(quality, sizeof quality, "Surface_Quality_%d", int(i));
        std::snprintf(restitution, sizeof restitution, "Surface_Restitution_%d", int(i));
        std::snprintf(friction, sizeof friction, "Surface_Friction_%d", int(i));
        std::snprintf(texture, sizeof texture, "Surface_TrackTexture_%d", int(i));
        std::snprintf(solid, sizeof solid, "Surface_Solid_%d", int(i));
    }
};
}  // namespace

enSurfaceTypeParser::enSurfaceTypeParser() : enXmlData("enSurfaceTypeParser") {
    for (int32_t i = 0; i < kCount; ++i) {
        // This text has no marker, so an entry left at its default is never matched by a material
        // name, though findByTypeName can still find it.
        names[i] = "No surface";
        quality[i] = friction[i] = restitution[i] = 1.0f;
    }
}

enXmlNode* enSurfaceTypeParser::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    for (int32_t i = 0; i < kCount; ++i) {
        const Keys k(i);
        list.writeText(k.type, names[i].c_str());
        list.writeFloat(k.quality, quality[i]);
        list.writeFloat(k.restitution, restitution[i]);
        list.writeFloat(k.friction, friction[i]);
        const char* texture = trackTexture[i].getName();
        list.writeText(k.texture, texture ? texture : "");
        list.writeBool(k.solid, isSolid(i));
    }
    return node;
}

void enSurfaceTypeParser::readFields(const enXmlNode* element) {
    enPropertyList list(const_cast<enXmlNode*>(element));
    for (int32_t i = 0; i < kCount; ++i) {
        const Keys k(i);
        enString text;
        list.readString(k.type, text);
        names[i] = text.c_str();
        list.readFloat(k.quality, quality[i]);
        list.readFloat(k.restitution, restitution[i]);
        list.readFloat(k.friction, friction[i]);
        enString texture;
        list.readString(k.texture, texture);
        trackTexture[i] = enResourceRef::fromPath(texture.text());
        // Starts false in each pass, so the entry ends up solid only if the read sets it.
        bool solid = false;
        list.readBool(k.solid, solid);
        // Both branches write the bit, so reading into a record already in use leaves no old flag
        // behind. Entry 3 changes only mask 8.
        if (solid) solidBits |= 1u << i;
        else solidBits &= ~(1u << i);
    }
}

int32_t enSurfaceTypeParser::findSurfaceIndex(enName material) const {
    for (int32_t i = 0; i < kCount; ++i)
        if (matchesSurfaceName(material, names[i].c_str())) return i;
    return -1;
}

int32_t enSurfaceTypeParser::findByTypeName(const char* typeName) const {
    // Comparing a std::string with a null pointer is undefined, so null is answered first. The -1
    // makes frictionByName and restitutionByName fall back to entry 0.
    if (!typeName) return -1;
    for (int32_t i = 0; i < kCount; ++i)
        if (names[i] == typeName) return i;
    return -1;
}

enSurfaceTypeParser* getSurfaceTypeParser() {
    // The broker does not compare record types, so another record stored under the key is no table.
    return dynamic_cast<enSurfaceTypeParser*>(enBroker::instance().getObject(kParserKey, kParserClass));
}

bool matchesSurfaceName(enName material, const char* typeName) {
    const char* text = material.text();
    if (!text || !typeName) return false;
    const char* marker = std::strstr(text, kMarker);
    if (!marker) return false;
    const char* close = std::strchr(marker + kMarkerLength, ')');
    if (!close) return false;
    // Counts from the "$" up to and including the ")": in "mud$surfacetype(tarmac)" they stand at
    // 3 and 22, giving 20. Text before or after that span plays no part.
    const size_t n = size_t(close - marker) + 1;
    // The length test comes first, so memcmp never reads past the end of a shorter type name.
    return std::strlen(typeName) == n && std::memcmp(marker, typeName, n) == 0;
}

enName extractSurfaceName(enName material) {
    const char* text = material.text();
    if (!text) return enName();
    const char* marker = std::strstr(text, kMarker);
    if (!marker) return enName();
    // The marker goes with its "("; then everything from the first ")" on.
    std::string rest(text, size_t(marker - text));
    rest.append(marker + kMarkerLength);
    const size_t close = rest.find(')');
    if (close == std::string::npos) return enName();
    // "mud$surfacetype(tarmac)_wet" has become "mudtarmac)_wet" by now and is cut to "mudtarmac".
    rest.erase(close);
    return enName(rest.c_str());
}

int32_t surfaceIndexForMaterial(enName material) {
    // Fetched anew on every call, so a table replaced in the broker counts at once. A result of -1
    // does not tell a missing table from an unmatched name.
    const enSurfaceTypeParser* parser = getSurfaceTypeParser();
    return parser ? parser->findSurfaceIndex(material) : -1;
}

enXmlData* makeSurfaceTypeParser() { return new enSurfaceTypeParser(); }
