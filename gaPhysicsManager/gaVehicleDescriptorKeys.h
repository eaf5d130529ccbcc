// The broker keys of vehicle descriptors: "Vehicles/Car<i>" for race car i and "Vehicles/<model>" (with
// "_Xbox" in handling mode 0) for a car model; storing a parameter set under them and applying one.
#pragma once
#include <cstdint>

#include "engine/core/enString.h"

struct gaVehicleParams;
class gaVehicleDescriptorXml;

/// "Vehicles/Car" followed by the index.
enString carVehicleKey(int32_t car);
/// "Vehicles/" followed by the name.
enString vehicleKeyByName(const char* name);

/// Stores a descriptor made from the set under "Vehicles/Car<car>" (the broker owns it), scope 0 so it
/// survives the race scene's load, and raises the value's change counter.
void storeCarVehicleDescriptor(int32_t car, const gaVehicleParams& params);
/// Applies the descriptor under "Vehicles/Car<car>"; false (the set unchanged) when there is none.
bool applyCarVehicleDescriptor(int32_t car, gaVehicleParams& params);
/// As storeCarVehicleDescriptor under "Vehicles/<name>", with the scope left as it is.
void storeVehicleDescriptorByName(const char* name, const gaVehicleParams& params);
/// Applies the descriptor of the car model, "Vehicles/<name>" or, in handling mode 0,
/// "Vehicles/<name>_Xbox"; false (the set unchanged) when there is none.
bool applyVehicleDescriptorByName(const char* name, gaVehicleParams& params);
/// The descriptor record that applyVehicleDescriptorByName applies, or null.
const gaVehicleDescriptorXml* findVehicleDescriptorByName(const char* name);
