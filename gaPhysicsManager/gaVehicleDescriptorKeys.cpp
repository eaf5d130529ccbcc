// The descriptor keys: names formed without a fixed buffer, and only records of the descriptor class applied.
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"

#include "engine/core/enBroker.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaFrontendData.h"

namespace {
// Asks the broker for the class and then checks the record's own typeName again, because the
// static_cast is valid only for that class; a missing record and one of another class both give
// null.
gaVehicleDescriptorXml* descriptorAt(enName key) {
    static const enName kClass("gaVehicleDescriptorXml");
    enXmlData* record = enBroker::instance().getObject(key, kClass);
    return record && record->typeName == kClass ? static_cast<gaVehicleDescriptorXml*>(record) : nullptr;
}

// Makes a new descriptor on each call, fills it from the set and hands the raw pointer to the
// broker; the returned key lets the caller set scope and counter on the same entry.
enName store(const enString& text, const gaVehicleParams& params) {
    auto* descriptor = new gaVehicleDescriptorXml();
    descriptor->fillFrom(params);
    const enName key = enName::fromString(text);
    enBroker::instance().setObject(key, descriptor);
    return key;
}
}  // namespace

enString carVehicleKey(int32_t car) {
    enString key;
    key.appendFormat("Vehicles/Car%d", int(car));
    return key;
}

enString vehicleKeyByName(const char* name) {
    enString key("Vehicles/");
    // A null name counts as empty text, which gives the bare key "Vehicles/".
    key.append(name ? name : "");
    return key;
}

void storeCarVehicleDescriptor(int32_t car, const gaVehicleParams& params) {
    const enName key = store(carVehicleKey(car), params);
    enBroker& broker = enBroker::instance();
    broker.setScope(key, 0);
    broker.setCounter(key, broker.getCounter(key) + 1);
}

bool applyCarVehicleDescriptor(int32_t car, gaVehicleParams& params) {
    gaVehicleDescriptorXml* descriptor = descriptorAt(enName::fromString(carVehicleKey(car)));
    return descriptor && descriptor->applyTo(params);
}

void storeVehicleDescriptorByName(const char* name, const gaVehicleParams& params) { store(vehicleKeyByName(name), params); }

const gaVehicleDescriptorXml* findVehicleDescriptorByName(const char* name) {
    enString key = vehicleKeyByName(name);
    // In handling mode 0 only the suffixed key is tried: the name "Coupe" leads to
    // "Vehicles/Coupe_Xbox", and a missing record gives null with no second look under
    // "Vehicles/Coupe".
    if (gaFrontendData::instance().getHandling() == 0) key.append("_Xbox");
    return descriptorAt(enName::fromString(key));
}

bool applyVehicleDescriptorByName(const char* name, gaVehicleParams& params) {
    const gaVehicleDescriptorXml* descriptor = findVehicleDescriptorByName(name);
    return descriptor && descriptor->applyTo(params);
}
