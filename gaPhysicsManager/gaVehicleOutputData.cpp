// gaVehicleOutputData: a plain record; copying it copies the block, its lists and the wheels.
#include "gaPhysicsManager/gaVehicleOutputData.h"

#include "engine/core/enBroker.h"

gaVehicleOutputData::gaVehicleOutputData() : enXmlData(kClassName) {}

enXmlData* gaVehicleOutputData::create() const { return new gaVehicleOutputData(); }

enXmlData* gaVehicleOutputData::clone() const { return new gaVehicleOutputData(*this); }

gaVehicleOutputData* gaVehicleOutputData::find(enName key) {
    static const enName type(kClassName);
    if (key.isNull()) return nullptr;
    enXmlData* record = enBroker::instance().getObject(key, type);
    return record && record->typeName == type ? static_cast<gaVehicleOutputData*>(record) : nullptr;
}
