// The front end's record of one driver character, kept in the broker under "FrontendDrivers/<name>".
#pragma once
#include <cstdint>

#include "engine/core/enXmlData.h"

class gaFrontendDriverXmlData : public enXmlData {
public:
    gaFrontendDriverXmlData();

    enXmlData* create() const override { return new gaFrontendDriverXmlData(); }
    enXmlData* clone() const override { return new gaFrontendDriverXmlData(*this); }
    enXmlNode* writeFields() const override;
    /// A property the element lacks reads as zero: a file without "Enabled" leaves the driver out.
    void readFields(const enXmlNode* element) override;

    enName driverName;      // "Driver Name"; with "_Frontend/driver" it names the figure's model
    int32_t gaLocalId = 0;  // "GaLocal ID": the display name in text group 315
    bool enabled = true;    // "Enabled": false keeps the driver out of the driver list
};
