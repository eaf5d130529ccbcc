// The landscape boot: gives a race scene's landscape entity its track model, from the directory and
// model names, in the model set the front end's track model type chooses.
#pragma once
#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaBootLandscapeAI : public enAI {
public:
    static constexpr int kMaxPath = 127;

    gaBootLandscapeAI() : enAI("gaBootLandscapeAI") {}

    enAI* create() const override { return new gaBootLandscapeAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Sets the model and asks for it once, so it is looked up now; a path over 127 characters sets none.
    void start(enEgg* egg) override;

    enName dirName;
    enName modelName;
};
