// enPropertyCodec: the text forms of every property type ("%.5f" floats, "%.2f" vectors and rows).
#include "engine/core/enPropertyCodec.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/enString.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/core/enXmlNode.h"

namespace {
// Attribute count without the optional flag pair, and where the pair would stand.
int baseAttributeCount(int32_t type) {
    switch (type) {
        case EN_BT_MATRIX: return 6;
        case EN_BT_STRINGLIST: return 2;
        default: return 3;
    }
}

// The longest "%.2f" of a float is that of -FLT_MAX: a sign, 39 digits, the point and two decimals.
constexpr size_t kFloatText = 48;

// printf's "%.*f" of the value as a double (to_chars with a precision gives the same digits).
char* printFixed(char* at, char* end, float value, int decimals) {
    return std::to_chars(at, end, double(value), std::chars_format::fixed, decimals).ptr;
}

// n values at two decimals, one blank between, terminated; `text` holds n * kFloatText bytes.
void printRow(char* text, const float* v, int n) {
    char* at = text;
    char* end = text + size_t(n) * kFloatText - 1;
    for (int i = 0; i < n; ++i) {
        if (i) *at++ = ' ';
        at = printFixed(at, end, v[i], 2);
    }
    *at = '\0';
}
}  // namespace

const enPropertyCodec::Ids& enPropertyCodec::ids() {
    static const Ids* ids = [] {
        Ids* i = new Ids;
        i->V = enName("V");
        i->N = enName("N");
        i->T = enName("T");
        i->B = enName("B");
        i->F = enName("F");
        i->FL = enName("FL");
        i->I = enName("I");
        i->MLN = enName("MLN");
        i->XF = enName("XF");
        i->M = enName("M");
        i->R[0] = enName("R0");
        i->R[1] = enName("R1");
        i->R[2] = enName("R2");
        i->R[3] = enName("R3");
        i->S = enName("S");
        i->SL = enName("SL");
        i->V2 = enName("V2");
        i->V3 = enName("V3");
        i->V4 = enName("V4");
        i->XD = enName("XD");
        i->SO = enName("SO");
        i->SPS = enName("SPS");
        for (int t = 0; t < 12; ++t) i->tags[t] = enName(enBrokerValue::typeTag(t));
        return i;
    }();
    return *ids;
}

// --- building ---

enXmlNode* enPropertyCodec::makeElement(enName name, enName tag) const {
    const Ids& k = ids();
    enXmlNode* e = new enXmlNode(k.V);
    e->addAttribute(k.N, name.text());
    e->addAttribute(k.T, tag.text());
    return e;
}

enXmlNode* enPropertyCodec::makeBool(enName name, bool value) const {
    enXmlNode* e = makeElement(name, ids().B);
    e->addAttribute(ids().V, value ? "T" : "F");
    return e;
}

enXmlNode* enPropertyCodec::makeFloat(enName name, float value) const {
    char text[kFloatText + 8];
    *printFixed(text, text + sizeof text - 1, value, 5) = '\0';
    enXmlNode* e = makeElement(name, ids().FL);
    e->addAttribute(ids().V, text);
    return e;
}

enXmlNode* enPropertyCodec::makeInt(enName name, int32_t value) const {
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    enXmlNode* e = makeElement(name, ids().I);
    e->addAttribute(ids().V, text);
    return e;
}

enXmlNode* enPropertyCodec::makeName(enName name, enName value) const {
    enXmlNode* e = makeElement(name, ids().MLN);
    e->addAttribute(ids().V, value.text());
    return e;
}

enXmlNode* enPropertyCodec::makeFileName(enName name, enName value) const {
    enXmlNode* e = makeElement(name, ids().XF);
    e->addAttribute(ids().V, value.text());
    return e;
}

enXmlNode* enPropertyCodec::makeMatrix(enName name, const float* m) const {
    enXmlNode* e = makeElement(name, ids().M);
    for (int r = 0; r < 4; ++r) {
        char text[4 * kFloatText];
        printRow(text, m + 4 * r, 4);
        e->addAttribute(ids().R[r], text);
    }
    return e;
}

enXmlNode* enPropertyCodec::makeString(enName name, const char* text) const {
    enXmlNode* e = makeElement(name, ids().S);
    e->addAttribute(ids().V, text ? text : "");
    return e;
}

enXmlNode* enPropertyCodec::makeNameText(enName name, enName value) const { return makeString(name, value.text()); }

enXmlNode* enPropertyCodec::makeStringList(enName name, const enStringList* list) const {
    const Ids& k = ids();
    enXmlNode* e = makeElement(name, k.SL);
    if (list) {
        for (const enString& s : *list) {
            enXmlNode* child = new enXmlNode(k.V);
            child->addAttribute(k.T, "S");
            child->addAttribute(k.V, s.c_str());
            e->appendChild(child);
        }
    }
    return e;
}

enXmlNode* enPropertyCodec::makeObject(enName name, const enXmlData* record) const {
    if (!record) return nullptr;
    enXmlNode* e = makeElement(name, ids().XD);
    e->addAttribute(ids().V, record->typeName.text());
    if (enXmlNode* fields = record->writeFields()) e->appendChild(fields);
    return e;
}

namespace {
enXmlNode* makeFloats(const enPropertyCodec& codec, enName name, enName tag, const float* v, int n) {
    char text[4 * kFloatText];
    printRow(text, v, n);
    enXmlNode* e = codec.makeElement(name, tag);
    e->addAttribute(enPropertyCodec::ids().V, text);
    return e;
}
}  // namespace

enXmlNode* enPropertyCodec::makeVec2(enName name, const float* v) const { return makeFloats(*this, name, ids().V2, v, 2); }
enXmlNode* enPropertyCodec::makeVec3(enName name, const float* v) const { return makeFloats(*this, name, ids().V3, v, 3); }
enXmlNode* enPropertyCodec::makeVec4(enName name, const float* v) const { return makeFloats(*this, name, ids().V4, v, 4); }

// --- parsing ---

bool enPropertyCodec::isProperty(const enXmlNode* e, int32_t type) {
    const Ids& k = ids();
    if (!e || e->name != k.V) return false;
    int base = baseAttributeCount(type);
    int count = e->attributeCount();
    if (count != base && count != base + 2) return false;
    if (e->attributes[0].name != k.N || e->attributes[1].name != k.T) return false;
    if (!e->attributes[1].text.equalsNoCase(enBrokerValue::typeTag(type))) return false;
    if (type == EN_BT_MATRIX) {
        for (int r = 0; r < 4; ++r)
            if (e->attributes[2 + r].name != k.R[r]) return false;
    } else if (type != EN_BT_STRINGLIST) {
        if (e->attributes[2].name != k.V) return false;
    }
    return true;
}

void enPropertyCodec::readSaveFlags(const enXmlNode* e, int position) {
    const Ids& k = ids();
    if (e->attributeCount() != position + 2) return;
    const enXmlNode::Attribute& so = e->attributes[position];
    const enXmlNode::Attribute& sps = e->attributes[position + 1];
    if (so.name == k.SO) saveOptions = so.text.equalsNoCase("T");
    if (sps.name == k.SPS) savePlayerState = sps.text.equalsNoCase("T");
}

namespace {
// The property's name and value text, for the single-value types.
const char* valueText(const enXmlNode* e) { return e->attributes[2].text.c_str(); }
enName propertyName(const enXmlNode* e) { return enName(e->attributes[0].text.c_str()); }

// Numbers are read as scanf's "%f" and "%d" read them. The plain decimal forms written by this
// system take the quick path; any other form (a plus sign, hexadecimal, "inf", a cut exponent, a
// value out of range) goes to scanf itself, so exactly the same texts are accepted as before.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }  // isspace in the C locale
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The written forms ("%.2f", "%.5f") of values of moderate size: their digits make an integer of at
// most 2^24 and at most ten decimals, so the integer and the power of ten are both exact floats and
// one division rounds as correctly as any reader (the fast path of decimal conversion).
bool shortDecimal(const char* start, const char* end, float& out) {
    static const float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const char* s = start;
    const bool negative = *s == '-';
    if (negative) ++s;
    uint32_t digits = 0;
    int decimals = -1;
    for (; s < end; ++s) {
        if (*s == '.') {
            decimals = 0;
            continue;
        }
        if (*s < '0' || *s > '9') return false;  // an exponent: the general reader
        digits = digits * 10 + uint32_t(*s - '0');
        if (digits > (1u << 24)) return false;
        if (decimals >= 0 && ++decimals > 10) return false;
    }
    const float value = float(digits) / kPowers[decimals < 0 ? 0 : decimals];
    out = negative ? -value : value;
    return true;
}

// One number of the form -? digits? (. digits?)? (e [+-]? digits)? with at least one mantissa digit,
// after blanks; moves p past it. False for anything else, leaving the decision to scanf.
bool plainFloat(const char*& p, float& out) {
    const char* s = p;
    while (isBlank(*s)) ++s;
    const char* start = s;
    if (*s == '-') ++s;
    bool digits = false;
    while (isDigit(*s)) ++s, digits = true;
    if (*s == '.') {
        ++s;
        while (isDigit(*s)) ++s, digits = true;
    }
    if (!digits) return false;
    if (*s == 'e' || *s == 'E') {
        const char* e = s + 1;
        if (*e == '+' || *e == '-') ++e;
        if (!isDigit(*e)) return false;  // scanf takes a cut exponent in its own way
        while (isDigit(*e)) ++e;
        s = e;
    }
    if (isLetter(*s)) return false;  // "0x1p3", "5f": forms scanf reads differently
    if (shortDecimal(start, s, out)) {
        p = s;
        return true;
    }
    const std::from_chars_result r = std::from_chars(start, s, out);
    if (r.ec != std::errc() || r.ptr != s) return false;  // out of range: scanf's infinity or zero
    p = s;
    return true;
}

bool scanFloatsSlowly(const char* text, float* v, int n) {
    int got = 0;
    switch (n) {
        case 1: got = std::sscanf(text, "%f", &v[0]); break;
        case 2: got = std::sscanf(text, "%f %f", &v[0], &v[1]); break;
        case 3: got = std::sscanf(text, "%f %f %f", &v[0], &v[1], &v[2]); break;
        default: got = std::sscanf(text, "%f %f %f %f", &v[0], &v[1], &v[2], &v[3]); break;
    }
    return got == n;
}

// n (1 to 4) floats separated by blanks, as "%f %f ..." reads them; text after them is ignored.
bool scanFloats(const char* text, float* out, int n) {
    float v[4];
    const char* p = text;
    int got = 0;
    while (got < n && plainFloat(p, v[got])) ++got;
    if (got < n && !scanFloatsSlowly(text, v, n)) return false;
    for (int i = 0; i < n; ++i) out[i] = v[i];
    return true;
}

// "%d": blanks, an optional minus and up to nine digits take the quick path (no overflow possible).
bool scanInt(const char* text, int32_t& out) {
    const char* s = text;
    while (isBlank(*s)) ++s;
    const bool negative = *s == '-';
    if (negative) ++s;
    int32_t value = 0;
    int digits = 0;
    while (isDigit(*s) && digits < 9) value = value * 10 + (*s++ - '0'), ++digits;
    if (digits > 0 && !isDigit(*s)) {
        out = negative ? -value : value;
        return true;
    }
    int v;
    if (std::sscanf(text, "%d", &v) != 1) return false;
    out = v;
    return true;
}
}  // namespace

bool enPropertyCodec::parseBool(const enXmlNode* e, bool& out) {
    if (!isProperty(e, EN_BT_BOOL)) return false;
    out = e->attributes[2].text.equalsNoCase("T");
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseFloat(const enXmlNode* e, float& out) {
    float v;
    if (!isProperty(e, EN_BT_FLOAT) || !scanFloats(valueText(e), &v, 1)) return false;
    out = v;
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseInt(const enXmlNode* e, int32_t& out) {
    int32_t v;
    if (!isProperty(e, EN_BT_INT) || !scanInt(valueText(e), v)) return false;
    out = v;
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseName(const enXmlNode* e, enName& out) {
    if (!isProperty(e, EN_BT_NAME)) return false;
    out = enName(valueText(e));
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseFileName(const enXmlNode* e, enName& out) {
    if (!isProperty(e, EN_BT_FILENAME)) return false;
    out = enName(valueText(e));
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseString(const enXmlNode* e, enString& out) {
    if (!isProperty(e, EN_BT_STRING)) return false;
    out.assign(valueText(e));
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseVec2(const enXmlNode* e, float* out) {
    float v[2];
    if (!isProperty(e, EN_BT_VEC2) || !scanFloats(valueText(e), v, 2)) return false;
    out[0] = v[0], out[1] = v[1];
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseVec3(const enXmlNode* e, float* out) {
    float v[3];
    if (!isProperty(e, EN_BT_VEC3) || !scanFloats(valueText(e), v, 3)) return false;
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseVec4(const enXmlNode* e, float* out) {
    float v[4];
    if (!isProperty(e, EN_BT_VEC4) || !scanFloats(valueText(e), v, 4)) return false;
    for (int i = 0; i < 4; ++i) out[i] = v[i];
    readSaveFlags(e, 3);
    return true;
}

bool enPropertyCodec::parseMatrix(const enXmlNode* e, float* out16) {
    if (!isProperty(e, EN_BT_MATRIX)) return false;
    float m[16];
    for (int r = 0; r < 4; ++r)
        if (!scanFloats(e->attributes[2 + r].text.c_str(), m + 4 * r, 4)) return false;
    for (int i = 0; i < 16; ++i) out16[i] = m[i];
    readSaveFlags(e, 6);
    return true;
}

// The forms that also answer the property's name.
namespace {
template <typename Parse>
bool withName(const enXmlNode* e, enName& name, Parse parse) {
    if (!parse()) return false;
    name = propertyName(e);
    return true;
}
}  // namespace

bool enPropertyCodec::parseBool(const enXmlNode* e, enName& name, bool& out) {
    return withName(e, name, [&] { return parseBool(e, out); });
}
bool enPropertyCodec::parseFloat(const enXmlNode* e, enName& name, float& out) {
    return withName(e, name, [&] { return parseFloat(e, out); });
}
bool enPropertyCodec::parseInt(const enXmlNode* e, enName& name, int32_t& out) {
    return withName(e, name, [&] { return parseInt(e, out); });
}
bool enPropertyCodec::parseName(const enXmlNode* e, enName& name, enName& out) {
    return withName(e, name, [&] { return parseName(e, out); });
}
bool enPropertyCodec::parseFileName(const enXmlNode* e, enName& name, enName& out) {
    return withName(e, name, [&] { return parseFileName(e, out); });
}
bool enPropertyCodec::parseString(const enXmlNode* e, enName& name, enString& out) {
    return withName(e, name, [&] { return parseString(e, out); });
}
bool enPropertyCodec::parseVec2(const enXmlNode* e, enName& name, float* out) {
    return withName(e, name, [&] { return parseVec2(e, out); });
}
bool enPropertyCodec::parseVec3(const enXmlNode* e, enName& name, float* out) {
    return withName(e, name, [&] { return parseVec3(e, out); });
}
bool enPropertyCodec::parseVec4(const enXmlNode* e, enName& name, float* out) {
    return withName(e, name, [&] { return parseVec4(e, out); });
}
bool enPropertyCodec::parseMatrix(const enXmlNode* e, enName& name, float* out16) {
    return withName(e, name, [&] { return parseMatrix(e, out16); });
}

enStringList* enPropertyCodec::parseStringList(const enXmlNode* e, enName& name) {
    if (!isProperty(e, EN_BT_STRINGLIST)) return nullptr;
    const Ids& k = ids();
    enStringList* list = new enStringList;
    for (const enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode()) {
        bool shaped = c->name == k.V && c->attributeCount() == 2 && c->attributes[0].name == k.T &&
                      c->attributes[0].text.equalsNoCase("S") && c->attributes[1].name == k.V;
        if (!shaped) {
            delete list;
            return nullptr;
        }
        list->emplace_back(c->attributes[1].text.c_str());
    }
    name = propertyName(e);
    readSaveFlags(e, 2);
    return list;
}

enXmlData* enPropertyCodec::parseObject(const enXmlNode* e, enName& name) {
    if (!isProperty(e, EN_BT_OBJECT)) return nullptr;
    enXmlData* record = enXmlDataRegistry::instance().create(enName(valueText(e)));
    if (!record) return nullptr;
    // A record written without fields keeps its defaults.
    if (const enXmlNode* fields = e->firstChildNode()) record->readFields(fields);
    name = propertyName(e);
    readSaveFlags(e, 3);
    return record;
}
