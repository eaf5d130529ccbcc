// Reads a data record's property elements by name and reports, by record and element, values that must not be used.
#pragma once
#include <cstdint>

#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"

class enXmlNode;

/// An absent element reads as zero, as any property read does. An element that is there but has another
/// type, a value that does not read, or a number that is not finite, is reported once and reads as zero.
class gaRecordReader {
public:
    gaRecordReader(const char* recordName, const enXmlNode* element);

    void readFloat(const char* name, float& out);
    void readInt(const char* name, int32_t& out);
    void readBool(const char* name, bool& out);
    void readVec3(const char* name, float* out);

    bool ok() const { return m_firstBad.text() == nullptr; }
    /// The first element that was reported, or the empty text.
    const char* firstBad() const { return m_firstBad.c_str(); }

private:
    bool present(const char* name) const;
    void reject(const char* name, const char* why);

    const char* m_recordName;
    enPropertyList m_list;
    enString m_firstBad;
};
