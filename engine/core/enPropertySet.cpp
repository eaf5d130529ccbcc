// enPropertySet: the types tried in a fixed order; a value found in the block replaces the default's.
#include "engine/core/enPropertySet.h"

#include "engine/core/enBrokerValue.h"
#include "engine/core/enPropertyCodec.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"

namespace {
// Builds a fresh property element by walking the defaults and letting a stored block override
// single values. For each default, merge finds the type with this table, has rebuild parse the
// element to learn its name, then searches the block for that type and name. Values are parsed and
// made anew, so the answer shares no nodes with either input. With defaults float speed 1 and bool
// lit true, and a block of float speed 5 and int lit 0, the answer holds speed 5 and lit true.
constexpr int32_t kMergedTypes[] = {EN_BT_BOOL,  EN_BT_FLOAT, EN_BT_INT,    EN_BT_MATRIX, EN_BT_VEC4,
                                    EN_BT_VEC3,  EN_BT_VEC2,  EN_BT_STRING, EN_BT_NAME,   EN_BT_FILENAME};

// Parses e as a property of the type and rebuilds it under `name`; null when e is not one.
enXmlNode* rebuild(enPropertyCodec& codec, const enXmlNode* e, int32_t type, enName* nameOut, enName name) {
    // Holds the name read from e, kept apart from the `name` given to the new element.
    enName n;
    enXmlNode* made = nullptr;
    switch (type) {
        case EN_BT_BOOL: {
            bool v;
            if (codec.parseBool(e, n, v)) made = codec.makeBool(name, v);
            break;
        }
        case EN_BT_FLOAT: {
            float v;
            if (codec.parseFloat(e, n, v)) made = codec.makeFloat(name, v);
            break;
        }
        case EN_BT_INT: {
            int32_t v;
            if (codec.parseInt(e, n, v)) made = codec.makeInt(name, v);
            break;
        }
        case EN_BT_MATRIX: {
            float v[16];
            if (codec.parseMatrix(e, n, v)) made = codec.makeMatrix(name, v);
            break;
        }
        case EN_BT_VEC4: {
            float v[4];
            if (codec.parseVec4(e, n, v)) made = codec.makeVec4(name, v);
            break;
        }
        case EN_BT_VEC3: {
            float v[3];
            if (codec.parseVec3(e, n, v)) made = codec.makeVec3(name, v);
            break;
        }
        case EN_BT_VEC2: {
            float v[2];
            if (codec.parseVec2(e, n, v)) made = codec.makeVec2(name, v);
            break;
        }
        case EN_BT_STRING: {
            enString v;
            if (codec.parseString(e, n, v)) made = codec.makeString(name, v.c_str());
            break;
        }
        case EN_BT_NAME: {
            enName v;
            if (codec.parseName(e, n, v)) made = codec.makeName(name, v);
            break;
        }
        case EN_BT_FILENAME: {
            enName v;
            if (codec.parseFileName(e, n, v)) made = codec.makeFileName(name, v);
            break;
        }
        default: break;
    }
    // Set on success only; after a null answer the caller's name is unchanged.
    if (made && nameOut) *nameOut = n;
    return made;
}
}  // namespace

enXmlNode* enPropertySet::merge(const enXmlNode* block, const enXmlNode* defaults) {
    if (!defaults) return nullptr;
    enPropertyCodec codec;
    enXmlNode* merged = new enXmlNode(defaults->name);
    for (const enXmlNode* d = defaults->firstChildNode(); d; d = d->nextSiblingNode()) {
        int32_t type = -1;
        for (int32_t t : kMergedTypes)
            if (enPropertyCodec::isProperty(d, t)) {
                type = t;
                break;
            }
        if (type < 0) continue;
        enName name;
        // Built just to learn the default's name and to prove that it parses; it carries an empty
        // name and is deleted at once.
        enXmlNode* fallback = rebuild(codec, d, type, &name, enName());
        if (!fallback) continue;  // a default that does not parse has no value to give
        delete fallback;
        enXmlNode* chosen = nullptr;
        // The first match wins, because a set chosen ends the loop; later duplicates are not
        // looked at. A null block skips the loop, which leaves the default's own value.
        for (const enXmlNode* b = block ? block->firstChildNode() : nullptr; b && !chosen; b = b->nextSiblingNode()) {
            if (!enPropertyCodec::isProperty(b, type)) continue;
            enName found;
            enXmlNode* candidate = rebuild(codec, b, type, &found, name);
            // The candidate belongs to this loop: it either becomes chosen or is deleted, and
            // deleting null does nothing.
            if (candidate && found == name) chosen = candidate;
            else delete candidate;
        }
        if (!chosen) chosen = rebuild(codec, d, type, nullptr, name);
        merged->appendChild(chosen);
    }
    return merged;
}
