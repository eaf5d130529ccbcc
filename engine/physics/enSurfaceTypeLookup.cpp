// enSurfaceTypeLookup: the table is whatever record of type "enSurfaceTypeParser" the broker holds, seen through
// this interface.
#include "engine/physics/enSurfaceTypeLookup.h"

#include "engine/core/enBroker.h"
#include "engine/core/enXmlData.h"

const enSurfaceTypeLookup* enSurfaceTypeLookup::find() {
    static const enName key("Surface/enSurfaceTypeParser");
    static const enName type("enSurfaceTypeParser");
    const enXmlData* record = enBroker::instance().getObject(key, type);
    if (!record || record->typeName != type) return nullptr;
    return dynamic_cast<const enSurfaceTypeLookup*>(record);
}
