// The A-to-B mover: slides its entity from A to B while its widget is highlighted and back afterwards.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class enUIAtoBMover : public enAI {
public:
    enUIAtoBMover() : enAI("enUIAtoBMover") {}

    enAI* create() const override { return new enUIAtoBMover(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    int32_t uiNo = 0;
    float posA[3] = {0, 0, 0};
    float posB[3] = {0, 0, 0};
    float startTime = 0;
    float finishTime = 0;
    float fraction = 0.5f;
    bool test = false;

    float current[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    float runTicks = 0;   // D
    float accelTicks = 0; // Ta
    float acceleration = 0, deceleration = 0;
    float time = 0;
    bool forward = true;
    bool running = false;
    int32_t testCounter = 0;

private:
    void testStep();
};
