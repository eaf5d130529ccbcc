// A cursor over the property elements of one element, with typed reads and writes by name.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class enXmlNode;
class enString;

class enPropertyList {
public:
    enPropertyList() = default;
    explicit enPropertyList(enXmlNode* element) { bind(element); }

    /// Binds to the element; the cursor goes to its first child.
    void bind(enXmlNode* element);
    enXmlNode* element() const { return m_element; }
    enXmlNode* cursor() const { return m_cursor; }

    // Reads search from the cursor to the end, then from the first child up to where they began.
    // A hit answers true and leaves the cursor on it. A miss answers false, keeps the cursor,
    // and (while the zero-on-miss switch is on) writes the type's zero (identity for matrices).
    bool readBool(const char* name, bool& out);
    bool readFloat(const char* name, float& out);
    bool readInt(const char* name, int32_t& out);
    bool readName(const char* name, enName& out);
    bool readFileName(const char* name, enName& out);
    bool readString(const char* name, enString& out);
    /// Always gives an id: the property's text, or the empty text on a miss.
    bool readStringAsName(const char* name, enName& out);
    bool readVec2(const char* name, float* out);
    bool readVec3(const char* name, float* out);
    bool readVec4(const char* name, float* out);
    bool readMatrix(const char* name, float* out16);

    // Writes append one element as the last child; the cursor does not move.
    void writeBool(const char* name, bool value);
    void writeFloat(const char* name, float value);
    void writeInt(const char* name, int32_t value);
    void writeName(const char* name, enName value);
    void writeFileName(const char* name, enName value);
    void writeMatrix(const char* name, const float* matrix16);
    void writeString(const char* name, const enString& value);
    void writeText(const char* name, const char* text);
    void writeNameText(const char* name, enName value);
    void writeVec2(const char* name, const float* value);
    void writeVec3(const char* name, const float* value);
    void writeVec4(const char* name, const float* value);

    /// The process-wide zero-on-miss switch (on at start). Whoever turns it off restores it.
    static bool zeroOnMiss();
    static void setZeroOnMiss(bool on);

private:
    template <typename Parse> bool search(const char* name, Parse parse);
    void append(enXmlNode* element);

    enXmlNode* m_element = nullptr;
    enXmlNode* m_cursor = nullptr;
};
