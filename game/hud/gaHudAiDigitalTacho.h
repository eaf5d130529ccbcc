// The two-colour rev bar: an entity of its own, "DigitalTacho", with the normal bar up to the red line
// and the red-zone bar past it, redrawn when the revs change while its layer is shown.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class gaHudAiLayout;
struct gaVehicleParams;

class gaHudAiDigitalTacho : public enAI {
public:
    static constexpr float kMaxRpm = 7500.0f;
    static constexpr int32_t kStartDelay = 15;

    gaHudAiDigitalTacho();
    ~gaHudAiDigitalTacho() override;
    enAI* create() const override { return new gaHudAiDigitalTacho(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The bar's length (0..1 of the image) for revs already clamped to 0..7500.
    static float barLength(float rpm, float idle);
    /// The red line: top / 7500 - 0.1.
    static float redLine(float top) { return top / kMaxRpm - 0.1f; }

    int32_t hudNo = 0;
    float maxMovement = 0;  // kept and written, never used
    enName image;

    int32_t delay = kStartDelay;
    float lastRpm = -1.0f;
    enEggHandle tacho;
    float position[2] = {0, 0};
    gaHudAiLayout* layout = nullptr;
    std::unique_ptr<gaVehicleParams> params;
};
