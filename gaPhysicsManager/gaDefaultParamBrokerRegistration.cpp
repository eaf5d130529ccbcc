// gaDefaultParamBrokerRegistration: reading the properties is the whole job; update and start do nothing.
#include "gaPhysicsManager/gaDefaultParamBrokerRegistration.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"

namespace {
constexpr const char* kClassName = "gaDefaultParamBrokerRegistration";
}

gaDefaultParamBrokerRegistration::gaDefaultParamBrokerRegistration() : enAI(kClassName) {}

enAI* gaDefaultParamBrokerRegistration::create() const { return new gaDefaultParamBrokerRegistration(); }

enXmlNode* gaDefaultParamBrokerRegistration::writeProperties() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList(node).writeText("CarModelDataFile", "Default");
    return node;
}

void gaDefaultParamBrokerRegistration::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enName model;
    enPropertyList(element).readStringAsName("CarModelDataFile", model);
    const char* text = model.text() ? model.text() : "";
    const gaVehicleParams params = gaVehicleParams::makeDefault(text);
    gaVehicleDescriptorXml* descriptor = new gaVehicleDescriptorXml();
    descriptor->fillFrom(params);
    char key[512];
    std::snprintf(key, sizeof key, "Vehicles/%s", text);
    enBroker::instance().setObject(enName(key), descriptor);
}
