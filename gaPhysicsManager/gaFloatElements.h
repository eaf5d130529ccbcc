// A data record's flat list of named floats: written as "FL" elements in list order, read back by name.
#pragma once
#include <cstdint>

class enXmlNode;

struct gaFloatElements {
    const char* recordName;  // the record's class name: the property list's class and the first word of messages
    const char* const* names;
    int32_t count;

    /// The name at the index, or null.
    const char* name(int32_t index) const;
    /// The index of the name (without regard to case), or -1.
    int32_t find(const char* name) const;
    /// A new property list of class recordName with one element per value, in list order.
    enXmlNode* write(const float* values) const;
    /// Reads every value by name (absent ones read 0). False when an element was malformed or not finite;
    /// each such one is reported and reads 0.
    bool read(const enXmlNode* element, float* values) const;
};
