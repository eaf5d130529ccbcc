// The descriptor keys: names formed without a fixed buffer, and only records of the descriptor class applied.
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"

#include <string>

#include "engine/core/enBroker.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaFrontendData.h"

namespace {
enName carKey(int32_t car) { return enName(("Vehicles/Car" + std::to_string(car)).c_str()); }

gaVehicleDescriptorXml* descriptorAt(enName key) {
    static const enName kClass("gaVehicleDescriptorXml");
    enXmlData* record = enBroker::instance().getObject(key, kClass);
    return record && record->typeName == kClass ? static_cast<gaVehicleDescriptorXml*>(record) : nullptr;
}
}  // namespace

void storeCarVehicleDescriptor(int32_t car, const gaVehicleParams& params) {
    auto* descriptor = new gaVehicleDescriptorXml();
    descriptor->fillFrom(params);
    enBroker& broker = enBroker::instance();
    const enName key = carKey(car);
    broker.setObject(key, descriptor);
    broker.setScope(key, 0);
    broker.setCounter(key, broker.getCounter(key) + 1);
}

bool applyCarVehicleDescriptor(int32_t car, gaVehicleParams& params) {
    gaVehicleDescriptorXml* descriptor = descriptorAt(carKey(car));
    return descriptor && descriptor->applyTo(params);
}

bool applyVehicleDescriptorByName(const char* name, gaVehicleParams& params) {
    std::string key = std::string("Vehicles/") + (name ? name : "");
    if (gaFrontendData::instance().getHandling() == 0) key += "_Xbox";
    gaVehicleDescriptorXml* descriptor = descriptorAt(enName(key.c_str()));
    return descriptor && descriptor->applyTo(params);
}
