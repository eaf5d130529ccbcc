// enSoundManager: requests, object lists and the listener update with its speed smoothing.
#include "engine/sound/enSoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/ui/enUISound.h"

namespace {
// The object's destructor calls this, so the pointer kept in the retired list only identifies the
// object and must not be dereferenced. A pointer that is not in the live list is ignored, so a
// second removal cannot retire it twice.
template <typename T> void retire(std::vector<T*>& list, std::vector<T*>& retired, T* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return;
    list.erase(it);
    retired.push_back(object);
}

// Copies the translation row (row 3) of the attached entity's transform into each object's
// position. Objects without an attachment keep the position they were given.
template <typename T> void follow(std::vector<T*>& list) {
    for (T* o : list) {
        if (o->attached.isEmpty()) continue;
        enEgg* egg = o->attached.get();
        if (egg->isDead() || !egg->part3d()) {
            o->attached.reset();  // keeps the position of the tick before
            continue;
        }
        const enMatrix44& t = egg->part3d()->transform;
        for (int i = 0; i < 3; ++i) o->position[i] = t.m[3][i];
    }
}

// The objects must have been made with new, since they are deleted here. The list is emptied by
// the swap first, so whatever a destructor does to it cannot disturb the loop.
template <typename T> void destroyAll(std::vector<T*>& list, std::vector<T*>& retired) {
    std::vector<T*> objects;
    objects.swap(list);
    for (T* o : objects) {
        retired.push_back(o);
        delete o;  // its removal is ignored while resetting
    }
}

float length(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
}  // namespace

enSoundManager& enSoundManager::instance() {
    static enSoundManager* manager = new enSoundManager();
    return *manager;
}

// reset() finds empty lists here and so runs no object destructor, which would call instance()
// while it is still constructing the manager. The installed player calls instance() only when a
// sound is played.
enSoundManager::enSoundManager() {
    reset();
    enUISound::setPlayer([](enName sound, float volume, float frequency) { enSoundManager::instance().play2d(sound, volume, frequency); });
}

void enSoundManager::play2d(enName sound, float volume, float frequency) {
    enSoundRequest r;
    r.sound = sound;
    r.volume = volume;
    r.frequency = frequency;
    requests.push_back(r);
}

void enSoundManager::play3d(enName sound, float volume, float frequency, const float* position, float minDistance,
                            float maxDistance, int32_t hints) {
    enSoundRequest r;
    r.sound = sound;
    r.volume = volume;
    r.frequency = frequency;
    r.pan = 1.0f;
    r.positioned = 1;
    // A null position leaves the request at the origin.
    if (position) std::memcpy(r.position, position, sizeof r.position);
    r.minDistance = minDistance;
    r.maxDistance = maxDistance;
    r.hints = hints;
    requests.push_back(r);
}

void enSoundManager::removeEmitter(enSoundEmitter* e) {
    if (!resetting) retire(emitters, retiredEmitters, e);
}
void enSoundManager::removeEngineSound(enEngineSound* e) {
    if (!resetting) retire(engineSounds, retiredEngineSounds, e);
}
void enSoundManager::removeGroup(enSoundGroup* g) {
    if (!resetting) retire(groups, retiredGroups, g);
}

void enSoundManager::addBank(enName name) {
    banks.push_back(name);
    banksChanged = 1;
}

void enSoundManager::clearBanks() {
    banks.clear();
    banksChanged = 1;
}

void enSoundManager::updateListeners() {
    follow(emitters);
    follow(engineSounds);
    follow(groups);

    enViewSet& views = enViewSet::instance();
    // The listener arrays have four slots, and slot 0 is updated even when the view set reports no
    // active view.
    activeViews = std::clamp(views.activeViews, 1, 4);
    // Ring slot for this tick: tick 7 overwrites slot 2, the delta of tick 2.
    const int k = tickCounter % 5;
    for (int i = 0; i < activeViews; ++i) {
        const enView& view = views.view(i);
        const enVector3 at = view.position();
        const float viewPosition[3] = {at.x, at.y, at.z};
        float* ring = deltaRing[i][k];
        // listenerPosition still holds the previous tick's position here; it must not be
        // overwritten until the end of the loop body.
        for (int a = 0; a < 3; ++a) ring[a] = viewPosition[a] - listenerPosition[i][a];
        float* velocity = listenerVelocity[i];
        if (view.cut) {
            // A cut is no movement: the last real delta stands in for the jump, unscaled.
            for (int r = 0; r < 5; ++r) std::memcpy(deltaRing[i][r], lastDelta[i], sizeof lastDelta[i]);
            std::memcpy(velocity, lastDelta[i], sizeof lastDelta[i]);
            jumped[i] = 1;
        } else {
            for (int a = 0; a < 3; ++a) {
                float sum = 0.0f;
                for (int r = 0; r < 5; ++r) sum += deltaRing[i][r][a];
                // Mean of the last five deltas, scaled by 30: five deltas of 0.5 sum to 2.5,
                // average 0.5 and give 15.
                velocity[a] = sum * 0.2f * 30.0f;
            }
            jumped[i] = 0;
        }
        // After a cut, ring holds the lastDelta copied in above, so the jump never gets into
        // lastDelta and repeated cuts keep using the same real delta.
        std::memcpy(lastDelta[i], ring, sizeof lastDelta[i]);
        float* smoothed = smoothedVelocity[i];
        // Only speeds are compared, so a turn at equal speed passes. A larger change moves the
        // velocity a tenth of the way: from 20 to 40 on one axis gives 22. smoothedVelocity stays
        // at 20 meanwhile, so the next tick is measured against it again. With one active view,
        // eight ticks in a row are held back like this and the ninth accepts the new velocity.
        if (std::fabs(length(velocity) - length(smoothed)) > 7.0f && jumpCounter < 8) {
            for (int a = 0; a < 3; ++a) velocity[a] = smoothed[a] + 0.1f * (velocity[a] - smoothed[a]);
            jumped[i] = 1;
            ++jumpCounter;
        } else {
            jumpCounter = 0;
            std::memcpy(smoothed, velocity, sizeof smoothedVelocity[i]);
        }
        const enMatrix44& t = view.transform;
        const float sign = keepForward[i] ? 1.0f : -1.0f;
        for (int a = 0; a < 3; ++a) {
            listenerPosition[i][a] = viewPosition[a];
            listenerFront[i][a] = sign * t.m[2][a];  // the view looks along its negative back axis
            listenerTop[i][a] = t.m[1][a];
        }
    }
    ++tickCounter;
}

// The retired lists are filled, not emptied, and this happens before the backend's reset runs.
// tickCounter carries on, which is harmless because every ring slot is zeroed.
void enSoundManager::reset() {
    resetting = 1;
    destroyAll(emitters, retiredEmitters);
    destroyAll(engineSounds, retiredEngineSounds);
    destroyAll(groups, retiredGroups);
    requests.clear();
    // Null during construction, when no backend can have been set yet.
    if (backend) backend->reset();
    activeViews = 1;
    jumpCounter = 0;
    std::memset(listenerPosition, 0, sizeof listenerPosition);
    std::memset(listenerFront, 0, sizeof listenerFront);
    std::memset(listenerTop, 0, sizeof listenerTop);
    std::memset(listenerVelocity, 0, sizeof listenerVelocity);
    std::memset(smoothedVelocity, 0, sizeof smoothedVelocity);
    std::memset(lastDelta, 0, sizeof lastDelta);
    std::memset(deltaRing, 0, sizeof deltaRing);
    std::memset(jumped, 0, sizeof jumped);
    std::memset(keepForward, 0, sizeof keepForward);
    silenced = 0;
    raceOver = 0;
    resetting = 0;
}
