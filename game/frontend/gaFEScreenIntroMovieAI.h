// The intro sequence (screen 53): the title text, the safety notice, the publisher's and developer's
// stings with their sound banks, the intro movie, and the fade to the main menu.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/ui/enMovieRequest.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenIntroMovieAI : public enAI {
public:
    /// Stages: 0 title, 1 notice, 2 publisher sting, 3 developer sting, 4 intro movie, 5 ended.
    enum Stage : int32_t { kTitle = 0, kNotice = 1, kPublisher = 2, kDeveloper = 3, kIntro = 4 };
    static constexpr int32_t kTitleTicks = 150, kNoticeTicks = 120;
    static constexpr float kAlphaStep = 0.05f;
    static constexpr int32_t kStingFlagTicks = 15;  // ticks after a sting starts until the view flags change

    gaFEScreenIntroMovieAI();
    /// Takes its movie listener off the movie request.
    ~gaFEScreenIntroMovieAI() override;

    enAI* create() const override { return new gaFEScreenIntroMovieAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Whether the sequence has ended once in this run; a later visit starts at the intro movie.
    static bool& endedThisRun();

    int32_t stage() const { return m_stage; }
    bool playing() const { return m_playing; }
    bool fadingOut() const { return m_fadingOut; }
    float textAlpha() const { return m_alpha; }
    const gaFEScreenBase* base() const { return m_base.get(); }
    /// What a finished or failed movie does: the next stage.
    void movieEnded();

private:
    class Listener : public enMovieListener {
    public:
        explicit Listener(gaFEScreenIntroMovieAI& owner) : m_owner(owner) {}
        ~Listener() override = default;
        /// The request lets go of it (a reset); the screen owns it, so nothing is deleted.
        void destroy() override {}
        void stopped() override { m_owner.movieEnded(); }
        void failed() override { m_owner.movieEnded(); }

    private:
        gaFEScreenIntroMovieAI& m_owner;
    };

    void removeListener();
    void fadeTitleText(int32_t ticks, int32_t nextStage);
    void showNotice();
    void playSting(int32_t movie, const char* bank);
    void setViewFlags(bool on);
    void beginFadeOut();

    std::unique_ptr<gaFEScreenBase> m_base;
    Listener m_listener{*this};
    int32_t m_stage = kTitle;
    int32_t m_ticks = 0;
    int32_t m_stingTicks = 0;  // ticks since the current sting began; 0: none running
    bool m_firstTick = true;
    bool m_playing = false;
    bool m_fadingOut = false;
    float m_alpha = 0.0f;
    enEggHandle m_text;
    enEggHandle m_notice[14];
};
