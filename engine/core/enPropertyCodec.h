// Builds and parses one property element: "V" with "N" (name), "T" (type tag) and the value.
#pragma once
#include <cstdint>

#include "engine/core/enBrokerValue.h"
#include "engine/core/enName.h"

class enXmlNode;
class enXmlData;
class enString;

class enPropertyCodec {
public:
    /// The interned tag and attribute names, made once for the process.
    struct Ids {
        enName V, N, T, B, F, FL, I, MLN, XF, M, R[4], S, SL, V2, V3, V4, XD, SO, SPS;
        enName tags[12];  // indexed by broker type code
    };
    static const Ids& ids();

    // Building: each answers a finished element, owned by the caller until attached to a tree.
    enXmlNode* makeElement(enName name, enName tag) const;
    enXmlNode* makeBool(enName name, bool value) const;
    enXmlNode* makeFloat(enName name, float value) const;
    enXmlNode* makeInt(enName name, int32_t value) const;
    enXmlNode* makeName(enName name, enName value) const;
    enXmlNode* makeFileName(enName name, enName value) const;
    enXmlNode* makeMatrix(enName name, const float* matrix16) const;
    enXmlNode* makeString(enName name, const char* text) const;
    enXmlNode* makeNameText(enName name, enName value) const;
    enXmlNode* makeStringList(enName name, const enStringList* list) const;
    /// Null for a null record.
    enXmlNode* makeObject(enName name, const enXmlData* record) const;
    enXmlNode* makeVec2(enName name, const float* v) const;
    enXmlNode* makeVec3(enName name, const float* v) const;
    enXmlNode* makeVec4(enName name, const float* v) const;

    // Parsing: false when the element is no property of that type or its value does not convert.
    // On success the name and value are written and the "SO"/"SPS" results updated.
    bool parseBool(const enXmlNode* e, enName& name, bool& out);
    bool parseFloat(const enXmlNode* e, enName& name, float& out);
    bool parseInt(const enXmlNode* e, enName& name, int32_t& out);
    bool parseName(const enXmlNode* e, enName& name, enName& out);
    bool parseFileName(const enXmlNode* e, enName& name, enName& out);
    bool parseString(const enXmlNode* e, enName& name, enString& out);
    bool parseVec2(const enXmlNode* e, enName& name, float* out);
    bool parseVec3(const enXmlNode* e, enName& name, float* out);
    bool parseVec4(const enXmlNode* e, enName& name, float* out);
    bool parseMatrix(const enXmlNode* e, enName& name, float* out16);
    // The same without the name, for a caller that has matched the name already.
    bool parseBool(const enXmlNode* e, bool& out);
    bool parseFloat(const enXmlNode* e, float& out);
    bool parseInt(const enXmlNode* e, int32_t& out);
    bool parseName(const enXmlNode* e, enName& out);
    bool parseFileName(const enXmlNode* e, enName& out);
    bool parseString(const enXmlNode* e, enString& out);
    bool parseVec2(const enXmlNode* e, float* out);
    bool parseVec3(const enXmlNode* e, float* out);
    bool parseVec4(const enXmlNode* e, float* out);
    bool parseMatrix(const enXmlNode* e, float* out16);
    /// A new vector owned by the caller, or null on failure.
    enStringList* parseStringList(const enXmlNode* e, enName& name);
    /// A new record owned by the caller, or null when the element or its class is unknown.
    enXmlData* parseObject(const enXmlNode* e, enName& name);

    /// Reads the optional "SO"/"SPS" pair at its position, when the element has it.
    void readSaveFlags(const enXmlNode* e, int position);
    /// True when the element is a property element of the tag's type (the value is not checked).
    static bool isProperty(const enXmlNode* e, int32_t typeCode);

    bool saveOptions = false;      // the last parse's "SO"
    bool savePlayerState = false;  // the last parse's "SPS"
};
