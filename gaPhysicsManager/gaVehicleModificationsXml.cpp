// gaVehicleModificationsXml: 13 "FL" elements in a fixed order; stored and edited like any data record.
#include "gaPhysicsManager/gaVehicleModificationsXml.h"

#include "gaPhysicsManager/gaFloatElements.h"

namespace {
// Turns the tuning values into XML elements and back through one constant table that ties class
// name, element names and count together. Writing, reading and name lookup all go through it.
constexpr const char* kClassName = "gaVehicleModificationsXml";
// A name's position is its index in m_values: "BrakeBias" stands at 8, so value(8) returns it.
// Reordering the names changes what callers' indices mean.
constexpr const char* kNames[gaVehicleModificationsXml::kValueCount] = {
    "FrontSpringRate", "FrontDamperRate", "FrontRollStiffness", "FrontRideHeight", "RearSpringRate",
    "RearDamperRate",  "RearRollStiffness", "RearRideHeight",   "BrakeBias",       "EngineCentreLSDBias",
    "EngineFrontLSDBias", "EngineRearLSDBias", "GearDiffRatio",
};
constexpr gaFloatElements kElements{kClassName, kNames, gaVehicleModificationsXml::kValueCount};
}  // namespace

gaVehicleModificationsXml::gaVehicleModificationsXml() : enXmlData(kClassName) {}

enXmlData* gaVehicleModificationsXml::create() const { return new gaVehicleModificationsXml(); }
enXmlData* gaVehicleModificationsXml::clone() const { return new gaVehicleModificationsXml(*this); }

const char* gaVehicleModificationsXml::valueName(int32_t index) { return kElements.name(index); }

int32_t gaVehicleModificationsXml::findValue(const char* name) { return kElements.find(name); }

enXmlNode* gaVehicleModificationsXml::writeFields() const { return kElements.write(m_values); }

// The flag is assigned anew at each read, so a good read clears an earlier rejection.
void gaVehicleModificationsXml::readFields(const enXmlNode* element) { m_rejected = !kElements.read(element, m_values); }
