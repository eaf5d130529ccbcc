// gaVehicleKeys: descriptors go into the broker as owned records of their class.
#include "gaPhysicsManager/gaVehicleKeys.h"

#include "engine/core/enBroker.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"

namespace {
// Moves parameter sets between callers and the broker: storing fills a new descriptor from the set
// and hands it over under the key's name, and applying looks that name up and writes the
// descriptor into the set. Car keys and model keys end in the same two helpers, differing in the
// key text and in whether the scope is set to 0.
void store(const enString& key, const gaVehicleParams& params, bool keep) {
    gaVehicleDescriptorXml* descriptor = new gaVehicleDescriptorXml();
    descriptor->fillFrom(params);
    const enName name = enName::fromString(key);
    enBroker& broker = enBroker::instance();
    broker.setObject(name, descriptor);
    if (keep) broker.setScope(name, 0);
}

bool apply(const enString& key, gaVehicleParams& params) {
    static const enName type("gaVehicleDescriptorXml");
    enXmlData* record = enBroker::instance().getObject(enName::fromString(key), type);
    // The type is compared before the static cast, so a record of another class counts as none.
    if (!record || record->typeName != type) return false;
    return static_cast<const gaVehicleDescriptorXml*>(record)->applyTo(params);
}
}  // namespace

enString carVehicleKey(int32_t carIndex) {
    enString key;
    key.appendFormat("Vehicles/Car%d", int(carIndex));
    return key;
}

enString vehicleKeyByName(const char* name) {
    enString key("Vehicles/");
    // A null name gives the bare prefix.
    key.append(name ? name : "");
    return key;
}

void storeCarVehicleDescriptor(int32_t carIndex, const gaVehicleParams& params) {
    store(carVehicleKey(carIndex), params, true);
}

bool applyCarVehicleDescriptor(int32_t carIndex, gaVehicleParams& params) { return apply(carVehicleKey(carIndex), params); }

void storeVehicleDescriptorByName(const char* name, const gaVehicleParams& params) {
    store(vehicleKeyByName(name), params, false);
}

bool applyVehicleDescriptorByName(const char* name, gaVehicleParams& params) {
    enString key = vehicleKeyByName(name);
    // Storing adds no suffix, so a descriptor meant for mode 0 must be stored with it in the name.
    if (gaTyreLibrary::currentHandlingMode() == 0) key.append("_Xbox");
    return apply(key, params);
}
