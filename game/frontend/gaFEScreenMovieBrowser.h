// The movie browser (screen 55): the front end's 27 movies as a menu of buttons; the bonus movies open once
// they are unlocked. The chosen movie plays over the hidden menu until it ends or a button stops it.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenMovieBrowser : public enAI {
public:
    static constexpr int32_t kScreen = 55;
    static constexpr int32_t kButtons = 27;
    static constexpr int32_t kAlwaysOpen = 4;     // buttons 1 to 4: the logos, the intro and the menus' loop
    static constexpr int32_t kShowMenuDelay = 10;  // ticks after a movie before the menu shows again
    static constexpr const char* kButtonImage = "frontend\\buttons\\menubutton";

    gaFEScreenMovieBrowser() : enAI("gaFEScreenMovieBrowser") {}
    ~gaFEScreenMovieBrowser() override;
    enAI* create() const override { return new gaFEScreenMovieBrowser(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Button 5 + n opens with bonus movie n, or with the cheat that opens the movies or everything.
    static bool buttonOpen(int32_t button);

    std::unique_ptr<gaFEScreenBase> base;
    enEggHandle buttons[kButtons];
    bool playing = false;
    int32_t playingButton = 0;
    int32_t showCountdown = 0;

private:
    void play(int32_t button);
    void stopMovie();
    bool m_seenPlaying = false;
};
