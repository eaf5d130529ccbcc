// The front end's count to the start of a network race: the host counts 450 ticks and publishes them,
// the clients copy the host's count; both show the seconds left, fade to white under the last second
// and move the lobby to the loading screen. It notices a stalled host and a removal notice.
#pragma once
#include <cstdint>

class gaFEScreenBase;

class gaNetworkCountdown {
public:
    static constexpr int32_t kTicks = 450;  // 15 seconds
    static constexpr int32_t kStall = 150;  // updates a host's count may stand still
    static constexpr int32_t kLoadingScreen = 10;

    /// Made on first use with every field zero; never destroyed.
    static gaNetworkCountdown& instance();

    /// Both texts empty and "Network/SyncCounter" 0 (all kept across scene changes); every field reset.
    void reset();
    void attach(gaFEScreenBase* screen, bool allowWaitingText);
    /// Starts a count of 450 ticks; a running count is left alone.
    void startCountdown();
    /// Ends the count and removes the fader; the screen, kicked, the fader level and the allow flag stay.
    void stop();
    /// Starts the white fade on the entity "ScreenFader".
    void startFade();
    void requestFadeOut() { fadeOutRequested = true; }
    /// Once per tick of a lobby screen.
    void update();
    /// Once per tick after update; true while the fade-out is followed (the screen does nothing else).
    bool updateFade();
    /// The start check: a client knows every player of the race; then the loading screen.
    void verifyStart();
    bool isSessionLost() const { return sessionLost; }
    bool wasKicked() const { return kicked; }

    gaFEScreenBase* owningScreen = nullptr;
    int32_t countdown = 0;
    int32_t lastCountdown = 0;
    bool started = false;
    bool sessionLost = false;
    bool kicked = false;
    int32_t stallCounter = 0;
    bool fadeOutRequested = false;
    float faderLevel = 0.0f;
    bool fading = false;
    bool allowWaitingText = false;

private:
    gaNetworkCountdown() = default;
};
