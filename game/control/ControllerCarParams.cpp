// ControllerCarParams: the twenty floats as property elements.
#include "game/control/ControllerCarParams.h"

#include "engine/core/enControllerRecords.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {

// Ties each property name to a member of ControllerCarParams, so that writing and reading walk the
// same table and cannot disagree on names or order. Both directions go through an enPropertyList
// over the record's XML element.
struct Field {
    const char* name;
    float ControllerCarParams::*member;
};

// Row order is the order the elements are written in. A new tuning value needs a row here as well
// as its member, or it is neither saved nor loaded.
const Field kFields[] = {
    {"DigitalSteerRiseRate", &ControllerCarParams::digitalSteerRiseRate},
    {"DigitalSteerFallRate", &ControllerCarParams::digitalSteerFallRate},
    {"DigitalAccelRiseRate", &ControllerCarParams::digitalAccelRiseRate},
    {"DigitalAccelFallRate", &ControllerCarParams::digitalAccelFallRate},
    {"DigitalBrakeRiseRate", &ControllerCarParams::digitalBrakeRiseRate},
    {"DigitalBrakeFallRate", &ControllerCarParams::digitalBrakeFallRate},
    {"AnalogSteerRiseRate", &ControllerCarParams::analogSteerRiseRate},
    {"AnalogSteerFallRate", &ControllerCarParams::analogSteerFallRate},
    {"AnalogAccelRiseRate", &ControllerCarParams::analogAccelRiseRate},
    {"AnalogAccelFallRate", &ControllerCarParams::analogAccelFallRate},
    {"AnalogBrakeRiseRate", &ControllerCarParams::analogBrakeRiseRate},
    {"AnalogBrakeFallRate", &ControllerCarParams::analogBrakeFallRate},
    {"AnalogGamma", &ControllerCarParams::analogGamma},
    {"HandbrakeRiseRate", &ControllerCarParams::handbrakeRiseRate},
    {"HandbrakeFallRate", &ControllerCarParams::handbrakeFallRate},
    {"SpeedSteerRatePenalty", &ControllerCarParams::speedSteerRatePenalty},
    {"AngleSteerRatePenalty", &ControllerCarParams::angleSteerRatePenalty},
    {"MaxSteerRatePenalty", &ControllerCarParams::maxSteerRatePenalty},
    {"JoypadDeadZone", &ControllerCarParams::joypadDeadZone},
    {"PrecisionDeadZone", &ControllerCarParams::precisionDeadZone},
};

}  // namespace

// The caller receives a newly allocated node named after the record's type; no pointer to it is
// kept here.
enXmlNode* ControllerCarParams::writeFields() const {
    enXmlNode* node = new enXmlNode(typeName);
    enPropertyList list(node);
    for (const Field& f : kFields) list.writeFloat(f.name, this->*f.member);
    return node;
}

void ControllerCarParams::readFields(const enXmlNode* element) {
    // The list takes a non-const node because it also serves writing; here it is used for reads
    // alone.
    enPropertyList list(const_cast<enXmlNode*>(element));
    // Every row is read, so a missing property replaces the value the field held before.
    for (const Field& f : kFields) list.readFloat(f.name, this->*f.member);
}

enXmlData* makeControllerCarParams() { return new ControllerCarParams(); }
