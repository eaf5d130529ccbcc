// The colour chooser of the car-choice screens: a row or column of colour swatches of the chosen car
// year, one selected with the navigation codes; publishes its index, name and arrows and paints a car.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class gaFrontendColourMultistateAI : public enAI {
public:
    /// Fills the colour indices of a year index; the paint table's query unless another is installed.
    using ListSource = bool (*)(int32_t yearIndex, std::vector<int>& out);
    /// Paints an entity in a colour index; the race world installs its paint-set applier.
    using Painter = void (*)(enEgg* egg, int32_t colour);
    /// Null restores the paint table's query.
    static void setListSource(ListSource source);
    /// Null paints nothing.
    static void setPainter(Painter painter);

    gaFrontendColourMultistateAI() : enAI("gaFrontendColourMultistateAI") {}

    enAI* create() const override { return new gaFrontendColourMultistateAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Fetches the year's colours and names again, then selects.
    void rebuild();
    /// Takes the position from the value key and publishes the text, arrows, colour and paint.
    void select();

    int32_t buttonId = 0;
    enName yearKey, valueKey;
    enName textKey;
    enName colourKey;
    enName modelName, secondModelName;  // the second is kept but paints nothing
    int32_t halfWidth = 1;
    float spacing = 0;
    enEggHandle entity;
    int32_t year = 0;
    std::vector<int> colours;
    std::vector<std::string> names;
    std::string leftArrowKey, rightArrowKey;
    int32_t selectedColour = 0;
    bool leftRight = false;
    enName changedKey;
    bool chooseEnvMap = false;  // read and written, no effect
    bool carSelectLayout = false;
    float base[3] = {0, 0, 0};
    float glideTarget[3] = {0, 0, 0};
    int32_t position = 0;

private:
    void layout();
    void handleControl();
    void step(int32_t by, int32_t heldCode);
    void glide();
};
