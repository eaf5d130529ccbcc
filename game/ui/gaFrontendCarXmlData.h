// The front end's record of one car of the car line, kept in the broker under "FrontendCars/<name>".
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

class gaFrontendCarXmlData : public enXmlData {
public:
    gaFrontendCarXmlData();

    enXmlData* create() const override { return new gaFrontendCarXmlData(); }
    enXmlData* clone() const override { return new gaFrontendCarXmlData(*this); }
    enXmlNode* writeFields() const override;
    /// A property the element lacks reads as zero (false, 0, no name).
    void readFields(const enXmlNode* element) override;

    enName carName;           // "Car Name": the car's name in keys
    int32_t gaLocalId = 0;    // "GaLocal ID": its display name in text group 301
    int32_t carEra = 0;       // "Car Era"
    int32_t colourYear = 0;   // "Colour Year"
    bool unlocked = false;    // "Unlocked"
    int32_t gaLocalYear = 0;  // "GaLocal Year"
    int32_t hudType = 0;      // "HUD Type"
    bool special = false;     // "Special"
    bool police = false;      // "Police"
    int32_t year = 0;         // "Year"
};
