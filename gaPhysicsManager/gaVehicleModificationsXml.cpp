// gaVehicleModificationsXml: 13 "FL" elements in a fixed order; stored and edited like any data record.
#include "gaPhysicsManager/gaVehicleModificationsXml.h"

#include "engine/core/enName.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaRecordReader.h"

namespace {
constexpr const char* kClassName = "gaVehicleModificationsXml";
constexpr const char* kNames[gaVehicleModificationsXml::kValueCount] = {
    "FrontSpringRate", "FrontDamperRate", "FrontRollStiffness", "FrontRideHeight", "RearSpringRate",
    "RearDamperRate",  "RearRollStiffness", "RearRideHeight",   "BrakeBias",       "EngineCentreLSDBias",
    "EngineFrontLSDBias", "EngineRearLSDBias", "GearDiffRatio",
};
}  // namespace

gaVehicleModificationsXml::gaVehicleModificationsXml() : enXmlData(kClassName) {}

enXmlData* gaVehicleModificationsXml::create() const { return new gaVehicleModificationsXml(); }
enXmlData* gaVehicleModificationsXml::clone() const { return new gaVehicleModificationsXml(*this); }

const char* gaVehicleModificationsXml::valueName(int32_t index) {
    return index >= 0 && index < kValueCount ? kNames[index] : nullptr;
}

int32_t gaVehicleModificationsXml::findValue(const char* name) {
    for (int32_t i = 0; name && i < kValueCount; ++i)
        if (enTextEqualsNoCase(kNames[i], name)) return i;
    return -1;
}

enXmlNode* gaVehicleModificationsXml::writeFields() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList list(node);
    for (int32_t i = 0; i < kValueCount; ++i) list.writeFloat(kNames[i], m_values[i]);
    return node;
}

void gaVehicleModificationsXml::readFields(const enXmlNode* element) {
    gaRecordReader reader(kClassName, element);
    for (int32_t i = 0; i < kValueCount; ++i) reader.readFloat(kNames[i], m_values[i]);
    m_rejected = !reader.ok();
}
