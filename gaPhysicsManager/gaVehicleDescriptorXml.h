// The data record that carries a car's parameter set in the broker and in data files: 195 named elements.
#pragma once
#include <cstdint>

#include "engine/core/enString.h"
#include "engine/core/enXmlData.h"

struct gaVehicleParams;

class gaVehicleDescriptorXml : public enXmlData {
public:
    static constexpr int32_t kElementCount = 195;
    enum Type : char { VEC3 = 'V', FLOAT = 'F', INT = 'I', BOOL = 'B' };

    gaVehicleDescriptorXml();

    enXmlData* create() const override;
    enXmlData* clone() const override;
    /// A property list of class "gaVehicleDescriptorXml" with every element in table order.
    enXmlNode* writeFields() const override;
    /// Reads every element by name; absent ones read 0. Malformed or non-finite ones are reported, read 0
    /// and keep the record from being applied; counts outside 0..16 are clamped into it with a message.
    void readFields(const enXmlNode* element) override;

    /// Copies every field of the set; list entries beyond the set's counts (or 16) keep their values.
    void fillFrom(const gaVehicleParams& params);
    /// Copies every element into the set. Refused (false, the set untouched, one message) when a value is
    /// not finite or the last read met a malformed element.
    bool applyTo(gaVehicleParams& params) const;

    static const char* elementName(int32_t index);
    static Type elementType(int32_t index);
    /// The element's index, or -1.
    static int32_t findElement(const char* name);

    // Access by element name; an unknown name or a wrong type reads 0 and writes nothing.
    float getFloat(const char* element) const;
    int32_t getInt(const char* element) const;
    bool getBool(const char* element) const;
    const float* getVec3(const char* element) const;
    void setFloat(const char* element, float value);
    void setInt(const char* element, int32_t value);
    void setBool(const char* element, bool value);
    void setVec3(const char* element, const float* value);

    /// The first malformed element of the last read, or the empty text.
    const char* rejectedElement() const { return m_rejected.c_str(); }

    enString tyreTypeFront;  // carried with the record only
    enString tyreTypeRear;

private:
    struct Slot {
        float v[3] = {0, 0, 0};
        int32_t i = 0;
        bool b = false;
    };
    Slot* slot(const char* element, Type type);
    const Slot* slot(const char* element, Type type) const;

    Slot m_slots[kElementCount];
    enString m_rejected;
};
