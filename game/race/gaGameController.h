// The race scene's behaviour for the keys that do not drive: it opens the pause menu, leaves the race
// when the menu asks, lets a key end an attract race early, skips the start camera and passes the chat
// key on. A replay has keys of its own, so in a replay it removes itself.
#pragma once
#include <memory>

#include "engine/core/enAI.h"

class gaKeyboardFlagsClient;

class gaGameController : public enAI {
public:
    gaGameController();
    ~gaGameController() override;
    enAI* create() const override { return new gaGameController(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The keyboard-flags client made at start; null before and in a replay.
    gaKeyboardFlagsClient* input() const { return m_input.get(); }
    bool done() const { return m_done; }

private:
    std::unique_ptr<gaKeyboardFlagsClient> m_input;
    bool m_noMenu = false;
    bool m_attract = false;
    bool m_playback = false;
    bool m_done = false;
};
