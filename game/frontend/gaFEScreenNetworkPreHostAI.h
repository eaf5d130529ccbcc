// The pre-host screen: the era of a game about to be hosted.
#pragma once
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenNetworkPreHostAI : public enAI {
public:
    static constexpr int32_t kScreen = 54;
    static constexpr int32_t kEraButtons = 6;  // results 1..6 are eras 0..5

    gaFEScreenNetworkPreHostAI() : enAI("gaFEScreenNetworkPreHostAI") {}
    ~gaFEScreenNetworkPreHostAI() override;
    enAI* create() const override { return new gaFEScreenNetworkPreHostAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    bool done = false;
    bool online = false;
};
