// The sky: carries the sky dome model over the first view's camera at a fixed height, sized to the
// renderer's view distance, and publishes the sun's lowest height.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaAiSky : public enAI {
public:
    static constexpr int8_t kDrawPriority = 6;
    static constexpr float kScalePerViewDistance = 0.0013333333f;  // 1/750: the dome's size at a view distance of 750 m

    gaAiSky() : enAI("gaAiSky") {}
    enAI* create() const override { return new gaAiSky(); }
    /// "Sky model name", "Set Sky Bottom Height", "Sky/fog color", "Set Sun Bottom Height", in that order.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// "SunYH", the model "Misc/Sky/<name>", draw priority 6, the depth-buffer flag cleared, the matrix
    /// scaled to the view distance (kept as it is while no renderer runs) and the sky holder's name.
    void start(enEgg* egg) override;
    /// The entity at (camera x, "Set Sky Bottom Height", camera z) of view 0.
    void update(enEgg* egg) override;

    /// The integer the sun's height is published as: truncated toward zero; 0 when not finite, and held
    /// to the integer range.
    static int32_t sunHeightInt(float height);

    enName skyModelName;
    float skyBottomHeight = 0.0f;
    float fogColour[3] = {0.0f, 0.0f, 0.0f};  // kept with the sky; nothing here reads it
    float sunBottomHeight = 0.0f;
};
