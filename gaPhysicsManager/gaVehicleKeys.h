// The broker keys of vehicle descriptors and the operations that store and apply them: "Vehicles/Car" + a car
// index for a race car, "Vehicles/" + a car model name (with "_Xbox" in handling mode 0) for a model.
#pragma once
#include <cstdint>

#include "engine/core/enString.h"

struct gaVehicleParams;

/// "Vehicles/Car" followed by the index.
enString carVehicleKey(int32_t carIndex);
/// "Vehicles/" followed by the name.
enString vehicleKeyByName(const char* name);

/// A descriptor filled from the set under car i's key (the broker owns it), kept across scene resets.
void storeCarVehicleDescriptor(int32_t carIndex, const gaVehicleParams& params);
/// Applies car i's descriptor to the set; false (the set unchanged) when there is none or it is refused.
bool applyCarVehicleDescriptor(int32_t carIndex, gaVehicleParams& params);
/// As storeCarVehicleDescriptor under the model's key, with the scope left as it is.
void storeVehicleDescriptorByName(const char* name, const gaVehicleParams& params);
/// Applies the model's descriptor, looked up with "_Xbox" appended while the handling mode is 0.
bool applyVehicleDescriptorByName(const char* name, gaVehicleParams& params);
