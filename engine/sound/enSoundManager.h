// The engine side of all sound: the one-shot request queue, the sound objects and their retired lists,
// the banks wanted, the engine-sound table and the listener state of up to four views. It makes no device
// call; the sound layer reads it once per tick.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/enName.h"
#include "engine/sound/enEngineSoundTable.h"

class enSoundEmitter;
class enEngineSound;
class enSoundGroup;

/// One queued one-shot, copied by value.
struct enSoundRequest {
    enName sound;
    float volume = 1.0f;
    float frequency = 1.0f;  // 0 or 1.0: the sample's own rate
    float pan = 0.0f;        // -1 to 1, 2D requests only
    uint8_t positioned = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    int32_t hints = 0;
};

/// What the sound layer installs so that a reset can reach it.
class enSoundBackend {
public:
    virtual ~enSoundBackend() = default;
    virtual void reset() = 0;
};

class enSoundManager {
public:
    static enSoundManager& instance();

    void play2d(enName sound, float volume, float frequency);
    void play2dDefault(enName sound) { play2d(sound, 1.0f, 1.0f); }
    void play3d(enName sound, float volume, float frequency, const float* position, float minDistance, float maxDistance,
                int32_t hints);

    // Called by the objects' constructors and destructors. A removal while resetting is ignored; otherwise
    // the object goes to its kind's retired list so that the sound layer deletes its voice.
    void addEmitter(enSoundEmitter* e) { emitters.push_back(e); }
    void addEngineSound(enEngineSound* e) { engineSounds.push_back(e); }
    void addGroup(enSoundGroup* g) { groups.push_back(g); }
    void removeEmitter(enSoundEmitter* e);
    void removeEngineSound(enEngineSound* e);
    void removeGroup(enSoundGroup* g);

    void addBank(enName name);
    void clearBanks();

    const enEngineSoundType& findEngineSoundType(enName name) const { return engineSoundTable.find(name); }
    void addEngineSoundType(const enEngineSoundType& type) { engineSoundTable.add(type); }

    /// Attached objects follow their entities; each active view's listener is taken from the view.
    void updateListeners();
    /// Destroys every object still listed, empties the queue, resets the backend and the listener state;
    /// banks and the engine-sound table stay.
    void reset();

    void setBackend(enSoundBackend* b) { backend = b; }

    std::deque<enSoundRequest> requests;
    std::vector<enSoundEmitter*> emitters, retiredEmitters;
    std::vector<enEngineSound*> engineSounds, retiredEngineSounds;
    std::vector<enSoundGroup*> groups, retiredGroups;
    std::vector<enName> banks;
    uint8_t banksChanged = 0;
    enEngineSoundTable engineSoundTable;
    enSoundBackend* backend = nullptr;

    float listenerPosition[4][3] = {};
    float listenerFront[4][3] = {};
    float listenerTop[4][3] = {};
    float listenerVelocity[4][3] = {};
    float smoothedVelocity[4][3] = {};
    float lastDelta[4][3] = {};
    float deltaRing[4][5][3] = {};
    uint8_t jumped[4] = {};
    uint8_t keepForward[4] = {};  // the listener faces the view's back axis instead of its look direction

    int32_t activeViews = 1;
    int32_t tickCounter = 0;
    int32_t jumpCounter = 0;
    uint8_t resetting = 0;
    uint8_t silenced = 0;  // set by game code when a race is being left; the sound behaviours fade out
    uint8_t raceOver = 0;  // set by the race finish while the results show; car and world sounds stay silent

private:
    enSoundManager();
};
