// The tile boxes: a framed box of nine images built once and able to ride along with another entity,
// and a framed box from a source grid that switches bank while its widget is active.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

class enUISimpleTileBox : public enAI {
public:
    enUISimpleTileBox() : enAI("enUISimpleTileBox") {}

    enAI* create() const override { return new enUISimpleTileBox(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    int32_t uiNo = 0;
    int32_t width = 3;
    int32_t height = 3;
    float offset[2] = {0, 0};
    bool bottomUp = false;
    enName entityToFollow;
    float followOffset[3] = {0, 0, 0};
    enEggHandle followed;
};

class enUITileBox : public enAI {
public:
    enUITileBox() : enAI("enUITileBox") {}

    enAI* create() const override { return new enUITileBox(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    /// Rebuilds the box at `w` by `h` tiles from `bank`; nothing when either size is 0.
    void build(enEgg* egg, int32_t w, int32_t h, const enResourceRef& bank) const;

    int32_t uiNo = 0;
    enResourceRef imageBank;
    enResourceRef imageBankActive;
    int32_t width = 3;
    int32_t height = 3;
    int32_t sourceH = 3;  // NH
    int32_t sourceV = 3;  // NV
    bool test = false;
    int32_t testCounter = 0;
};
