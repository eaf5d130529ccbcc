// The network games screen: the games found on the LAN, hosting one, and asking to join one.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenNetworkGamesAI : public enAI {
public:
    static constexpr int32_t kScreen = 14;
    static constexpr int32_t kBackButton = 1, kHost = 2, kJoinFirst = 3, kJoinLast = 6;
    static constexpr int32_t kMaxGames = 4;
    static constexpr int32_t kAnswerTicks = 60;  // two seconds for the host's answer
    static constexpr int32_t kLostTextTicks = 180;

    gaFEScreenNetworkGamesAI() : enAI("gaFEScreenNetworkGamesAI") {}
    enAI* create() const override { return new gaFEScreenNetworkGamesAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The listed games (sync state 1 or 4, a game token) in peer-table order, at most four, with their
    /// keys. Walks the peer table: call under the engine lock.
    void buildGamesList();
    void refreshButtons();
    /// `index` counts the listed games from 0.
    void joinStep(int32_t index);

    std::unique_ptr<gaFEScreenBase> base;
    std::vector<int32_t> games;  // the listed games' half nonces
    bool full[kMaxGames] = {}, refused[kMaxGames] = {};
    int32_t gameCount = 0;
    bool waiting = false;
    int32_t savedActive = 0;
    int32_t answerTimer = 0;
    int32_t chosen = 0;
    int32_t ticks = 0;
    bool firstTick = true;
};
