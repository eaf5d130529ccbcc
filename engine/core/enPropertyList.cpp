// enPropertyList: reading a list in the order it was written finds each property at the cursor.
#include "engine/core/enPropertyList.h"

#include <cstring>

#include "engine/core/enPropertyCodec.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"

namespace {
// One switch shared by every list in the process. After a failed search the readers consult it:
// true overwrites the output with a default, false leaves the value the caller put there.
bool g_zeroOnMiss = true;
}

bool enPropertyList::zeroOnMiss() { return g_zeroOnMiss; }
void enPropertyList::setZeroOnMiss(bool on) { g_zeroOnMiss = on; }

// Puts the cursor back on the first child, so binding the same element again restarts the reading.
// With a null element reads miss and append deletes what it is given.
void enPropertyList::bind(enXmlNode* element) {
    m_element = element;
    m_cursor = element ? element->firstChildNode() : nullptr;
}

// Walks from the cursor to the last child, then from the first child up to where it began, so each
// child is tried at most once. With children A, B, C and the cursor on B, a search for A tries B,
// C, A. The cursor stays on the hit rather than after it: reading in written order costs one
// failed name comparison per property, and repeating a read finds the same element. A miss leaves
// the cursor alone. The child under the cursor must stay attached between reads, since the next
// walk starts there.
template <typename Parse>
bool enPropertyList::search(const char* name, Parse parse) {
    if (!m_element) return false;
    // Two texts are one name exactly when they match without regard to ASCII case (a null text is
    // "Null"), so the element's name is compared as text: nothing is interned for a read.
    const char* wanted = name ? name : "Null";
    auto tryElement = [&](enXmlNode* e) {
        const enXmlNode::Attribute* first = e->attribute(0);
        // Parsing is part of the match: an element with the right name but another type or an
        // unreadable value is passed over, and a later one of the same name can still answer.
        if (!first || !enTextEqualsNoCase(first->text.c_str(), wanted) || !parse(e)) return false;
        m_cursor = e;
        return true;
    };
    enXmlNode* start = m_cursor;
    for (enXmlNode* e = start; e; e = e->nextSiblingNode())
        if (tryElement(e)) return true;
    // If the element had no children when bound, start is null and this loop covers all those
    // appended since.
    for (enXmlNode* e = m_element->firstChildNode(); e && e != start; e = e->nextSiblingNode())
        if (tryElement(e)) return true;
    return false;
}

// Each reader parses into a temporary, so only the matching element writes the output.
bool enPropertyList::readBool(const char* name, bool& out) {
    bool value = false;
    // The codec lives only for this call, so the save flags it picks up while parsing are dropped
    // with it.
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseBool(e, value); });
    if (hit) out = value;
    else if (g_zeroOnMiss) out = false;
    return hit;
}

bool enPropertyList::readFloat(const char* name, float& out) {
    float value = 0.0f;
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseFloat(e, value); });
    if (hit) out = value;
    else if (g_zeroOnMiss) out = 0.0f;
    return hit;
}

bool enPropertyList::readInt(const char* name, int32_t& out) {
    int32_t value = 0;
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseInt(e, value); });
    if (hit) out = value;
    else if (g_zeroOnMiss) out = 0;
    return hit;
}

bool enPropertyList::readName(const char* name, enName& out) {
    enName value;
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseName(e, value); });
    if (hit) out = value;
    else if (g_zeroOnMiss) out = enName();
    return hit;
}

bool enPropertyList::readFileName(const char* name, enName& out) {
    enName value;
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseFileName(e, value); });
    if (hit) out = value;
    else if (g_zeroOnMiss) out = enName();
    return hit;
}

bool enPropertyList::readString(const char* name, enString& out) {
    enString value;
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseString(e, value); });
    if (hit) out = std::move(value);
    else if (g_zeroOnMiss) out.assign(nullptr);
    return hit;
}

bool enPropertyList::readStringAsName(const char* name, enName& out) {
    enString text;
    bool hit = readString(name, text);
    // Written on a hit and a miss alike, whatever the zero-on-miss setting; on a miss the name is
    // made from the local string.
    out = enName::fromString(text);
    return hit;
}

namespace {
// Copies a hit into the output, or applies the zero-on-miss rule to it.
bool finishFloats(bool hit, const float* value, float* out, int n) {
    if (hit) std::memcpy(out, value, sizeof(float) * n);
    else if (g_zeroOnMiss) std::memset(out, 0, sizeof(float) * n);
    return hit;
}
}  // namespace

bool enPropertyList::readVec2(const char* name, float* out) {
    // Needs no initial value: the parser fills it only on success, and finishFloats, which runs
    // after the search, reads it only on a hit.
    float value[2];
    enPropertyCodec codec;
    return finishFloats(search(name, [&](enXmlNode* e) { return codec.parseVec2(e, value); }),
                        value, out, 2);
}

bool enPropertyList::readVec3(const char* name, float* out) {
    float value[3];
    enPropertyCodec codec;
    return finishFloats(search(name, [&](enXmlNode* e) { return codec.parseVec3(e, value); }),
                        value, out, 3);
}

bool enPropertyList::readVec4(const char* name, float* out) {
    float value[4];
    enPropertyCodec codec;
    return finishFloats(search(name, [&](enXmlNode* e) { return codec.parseVec4(e, value); }),
                        value, out, 4);
}

bool enPropertyList::readMatrix(const char* name, float* out16) {
    float value[16];
    enPropertyCodec codec;
    bool hit = search(name, [&](enXmlNode* e) { return codec.parseMatrix(e, value); });
    // Handled here rather than by finishFloats because a missing matrix becomes the identity, not
    // sixteen zeros.
    if (hit) {
        std::memcpy(out16, value, sizeof value);
    } else if (g_zeroOnMiss) {
        for (int i = 0; i < 16; ++i) out16[i] = (i % 5 == 0) ? 1.0f : 0.0f;  // the identity
    }
    return hit;
}

// Takes ownership in either case, so the writers never have to free what they built. The cursor
// does not move.
void enPropertyList::append(enXmlNode* element) {
    if (m_element && element) m_element->appendChild(element);
    else delete element;
}

void enPropertyList::writeBool(const char* name, bool value) { append(enPropertyCodec().makeBool(enName(name), value)); }
// Stored with five decimals, so 0.123456 reads back as 0.12346.
void enPropertyList::writeFloat(const char* name, float value) { append(enPropertyCodec().makeFloat(enName(name), value)); }
void enPropertyList::writeInt(const char* name, int32_t value) { append(enPropertyCodec().makeInt(enName(name), value)); }
void enPropertyList::writeName(const char* name, enName value) { append(enPropertyCodec().makeName(enName(name), value)); }
void enPropertyList::writeFileName(const char* name, enName value) {
    append(enPropertyCodec().makeFileName(enName(name), value));
}
void enPropertyList::writeMatrix(const char* name, const float* m) { append(enPropertyCodec().makeMatrix(enName(name), m)); }
void enPropertyList::writeString(const char* name, const enString& value) {
    append(enPropertyCodec().makeString(enName(name), value.c_str()));
}
// A null text is stored as an empty one.
void enPropertyList::writeText(const char* name, const char* text) { append(enPropertyCodec().makeString(enName(name), text)); }
// Stored as a string property, which readStringAsName turns back into a name.
void enPropertyList::writeNameText(const char* name, enName value) {
    append(enPropertyCodec().makeNameText(enName(name), value));
}
// Vectors and matrix rows keep only two decimals: 1.239 is stored as 1.24, and 0.004 as 0.00.
void enPropertyList::writeVec2(const char* name, const float* v) { append(enPropertyCodec().makeVec2(enName(name), v)); }
void enPropertyList::writeVec3(const char* name, const float* v) { append(enPropertyCodec().makeVec3(enName(name), v)); }
void enPropertyList::writeVec4(const char* name, const float* v) { append(enPropertyCodec().makeVec4(enName(name), v)); }
