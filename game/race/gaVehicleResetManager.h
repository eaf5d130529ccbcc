// The vehicle reset manager: puts stuck, sunk, out-of-bounds or resting cars (and players who ask) back on
// a free marker of the centre line after a short held countdown, with a warning sound and, on one screen,
// a fade to black and back.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enVector3.h"

struct gaReplayResetNote;
class enSoundEmitter;
class gaCarControls;
class gaVehicleOutputData;
class en2d;

class gaVehicleResetManager : public enAI {
public:
    static constexpr int32_t kMaxCars = 16;
    static constexpr int32_t kShortReset = 9;   // track limits, a car at rest
    static constexpr int32_t kButtonReset = 45; // the player's button, a slow computer car
    static constexpr int32_t kLongReset = 60;   // water, sand, far off the line
    static constexpr int32_t kRetry = 30;       // after a reset that could not be carried out
    static constexpr int32_t kSlowTicks = 300;
    static constexpr int32_t kWaterTicks = 25;
    static constexpr float kFadeStep = 0.125f;

    gaVehicleResetManager();
    ~gaVehicleResetManager() override;

    enAI* create() const override { return new gaVehicleResetManager(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Per-car state, for the HUD and tests; a car outside the race reads as idle.
    struct CarState {
        int32_t playerType = 0;
        int32_t countdown = 0;  // ticks left; 0 = no reset under way
        bool resetDone = false;
        uint8_t armed = 0;
        int32_t waterCount = 0;
        int32_t slowTicks = 0;
        float progressSum = 0.0f;
    };
    const CarState& car(int32_t i) const;
    int32_t cars() const { return m_cars; }
    float fadeLevel() const { return m_fade; }
    const enSoundEmitter* warningSound() const { return m_sound.get(); }

    /// Searches a free marker from index m downwards (the place a reset of the car would use); -1 when
    /// every marker tried was taken.
    int32_t findFreeMarker(int32_t car, int32_t m) const;

private:
    bool playerTest(int32_t car, const gaVehicleOutputData* out, gaCarControls* controls, int32_t& length);
    bool computerTest(int32_t car, const gaVehicleOutputData* out, int32_t& length);
    bool waterTest(int32_t car, const gaVehicleOutputData& out);
    bool carryOut(int32_t car, const gaVehicleOutputData* out, gaCarControls* controls);
    bool seenBy(const enVector3& point, float farSq) const;
    void stepFade();
    bool recordingNotes() const;
    bool playingNotes() const;
    /// A noted computer-car reset of the car starts on this update; its length then.
    bool noteStartsNow(int32_t car, int32_t& length) const;
    /// The car's latest note, or null.
    gaReplayResetNote* openNote(int32_t car) const;

    int32_t m_cars = 0;
    CarState m_car[kMaxCars];
    int32_t m_hudCar[2] = {-1, -1};
    float m_fade = 0.0f;
    en2d* m_fadePart = nullptr;  // the entity's 2D part
    std::unique_ptr<enSoundEmitter> m_sound;
    bool m_started = false;
    int32_t m_updates = 0;  // running updates since "go"
};
