// The driver positions record, kept in the broker under "DriverPositions": where the steering wheel sits
// relative to a seated driver.
#pragma once
#include "engine/core/enXmlData.h"

class gaDriverPositions : public enXmlData {
public:
    gaDriverPositions() : enXmlData("gaDriverPositions") {}

    enXmlData* create() const override { return new gaDriverPositions(); }
    enXmlData* clone() const override { return new gaDriverPositions(*this); }
    enXmlNode* writeFields() const override;
    /// A record without "Default_wheel" reads it as zero.
    void readFields(const enXmlNode* element) override;

    /// The record stored under "DriverPositions", or null.
    static gaDriverPositions* fromBroker();

    float defaultWheel[3] = {0, 0, 0};  // "Default_wheel"
};
