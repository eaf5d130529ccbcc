// The value widgets: an int shown as a number the player can step, and an entry of a string list
// shown as an image bank or as a model drawn over the screen.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUIValue : public enAI {
public:
    enUIValue() : enAI("enUIValue") {}

    enAI* create() const override { return new enUIValue(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    int32_t uiNo = 0;
    int32_t uiSelect = 0;
    int32_t uiUnselect = 0;
    int32_t fontNo = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    enName indexKey;
    float justifyX = 0;
    float justifyY = 0;

private:
    void input();
    void draw(enEgg* egg);
};

class enUIValue2d : public enAI {
public:
    enUIValue2d() : enAI("enUIValue2d") {}

    enAI* create() const override { return new enUIValue2d(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    enName indexKey;
    enName listKey;
};

class enUIValue3d : public enAI {
public:
    enUIValue3d() : enAI("enUIValue3d") {}

    enAI* create() const override { return new enUIValue3d(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    enName indexKey;
    enName listKey;
    float scale = 100.0f;
};

/// The entry of the string list at `listKey` chosen by the int at `indexKey`, clamped into the list;
/// null when there is no list or it is empty.
const char* enUIValueListEntry(enName indexKey, enName listKey);
