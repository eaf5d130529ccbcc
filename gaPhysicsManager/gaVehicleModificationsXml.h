// The data record of a car's thirteen tuning values: springs, dampers, anti-roll bars, ride heights, biases, final drive.
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

class gaVehicleModificationsXml : public enXmlData {
public:
    static constexpr int32_t kValueCount = 13;

    gaVehicleModificationsXml();

    enXmlData* create() const override;
    enXmlData* clone() const override;
    enXmlNode* writeFields() const override;
    /// Absent elements read 0; malformed or non-finite ones are reported and read 0.
    void readFields(const enXmlNode* element) override;

    static const char* valueName(int32_t index);
    /// The value's index, or -1.
    static int32_t findValue(const char* name);
    float value(int32_t index) const { return index >= 0 && index < kValueCount ? m_values[index] : 0.0f; }
    void setValue(int32_t index, float v) {
        if (index >= 0 && index < kValueCount) m_values[index] = v;
    }
    bool rejected() const { return m_rejected; }

private:
    float m_values[kValueCount] = {};
    bool m_rejected = false;
};
