// gaDefaultParamBrokerRegistration: reading the properties is the whole job; update and start do nothing.
#include "gaPhysicsManager/gaDefaultParamBrokerRegistration.h"

#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
// Serves both as the name given to enAI and as the name of the written element, so the two cannot
// drift apart.
constexpr const char* kClassName = "gaDefaultParamBrokerRegistration";
}

gaDefaultParamBrokerRegistration::gaDefaultParamBrokerRegistration() : enAI(kClassName) {}

enAI* gaDefaultParamBrokerRegistration::create() const { return new gaDefaultParamBrokerRegistration(); }

enXmlNode* gaDefaultParamBrokerRegistration::writeProperties() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList(node).writeText("CarModelDataFile", "Default");
    return node;
}

// Registration happens during the read itself, so reading the element again stores a descriptor
// again.
void gaDefaultParamBrokerRegistration::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enName model;
    enPropertyList(element).readStringAsName("CarModelDataFile", model);
    // A name without text becomes "", so a descriptor is still stored, under the empty model name.
    // The same text also goes to makeDefault.
    const char* text = model.text() ? model.text() : "";
    storeVehicleDescriptorByName(text, gaVehicleParams::makeDefault(text));
}
