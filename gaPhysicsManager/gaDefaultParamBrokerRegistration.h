// The behaviour that registers the built-in parameter set in the broker under "Vehicles/" plus a car model name.
#pragma once
#include "engine/core/enAI.h"

class gaDefaultParamBrokerRegistration : public enAI {
public:
    gaDefaultParamBrokerRegistration();

    enAI* create() const override;
    /// Always writes "CarModelDataFile" = "Default": the name read is not kept.
    enXmlNode* writeProperties() const override;
    /// Stores the default set's descriptor under "Vehicles/" + the "CarModelDataFile" text.
    void readProperties(enEgg* egg, enXmlNode* element) override;
};
