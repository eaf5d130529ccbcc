// gaCarControls: quantising setters, the latching rule, and the record's broker access.
#include "game/control/gaCarControls.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/enControllerRecords.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"

namespace {

const enName kReallyStartReplay("Replay/ReallyStartReplay");
const enName kAccessType("ControllerCarBrokerAccess");

// Float to int truncation only for values an int holds; anything else is clamped first.
int32_t truncScaled(float v, float scale) {
    float x = v * scale;
    if (!(x == x)) return 0;
    if (x > 2147483520.0f) x = 2147483520.0f;
    if (x < -2147483520.0f) x = -2147483520.0f;
    return int32_t(x);
}

// Throttle, brake and handbrake are shares of full travel: 0 to 1 (not a number as 0), so a value
// just past full never wraps around the byte to none.
float unitShare(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace

enName gaCarControls::brokerKey(int carIndex) {
    char key[48];
    std::snprintf(key, sizeof(key), "Controller/Car%d", carIndex);
    return enName(key);
}

bool gaCarControls::notPaused() { return !enEggManager::instance().frozen(); }
bool gaCarControls::running() { return enBroker::instance().getBool(kReallyStartReplay); }

gaCarControls::gaCarControls(int carIndex)
    : wsInputClient(carIndex, WS_CLIENT_CAR_CONTROLS), resetTransform(enMatrix44::identity()) {
    enBroker::instance().setObject(brokerKey(carIndex), new ControllerCarBrokerAccess(this));
}

gaCarControls::~gaCarControls() {
    const enName key = brokerKey(index());
    enBroker& broker = enBroker::instance();
    if (enXmlData* held = broker.getObject(key, kAccessType); held && held->typeName == kAccessType &&
                                                              static_cast<ControllerCarBrokerAccess*>(held)->m_record == this)
        broker.clearValueAt(key.id);
    for (ControllerCarBrokerAccess* access : m_accesses) access->m_record = nullptr;  // copies elsewhere too
    m_accesses.clear();
}

void gaCarControls::setThrottle(float v) {
    throttleValue = v;
    if (notPaused() && running()) throttle = uint8_t(truncScaled(unitShare(v), 255.0f) & 0xFE);
}

void gaCarControls::setBrake(float v) {
    if (notPaused()) brake = uint8_t(truncScaled(unitShare(v), 255.0f) & 0xFE);
}

void gaCarControls::setHandbrake(float v) {
    if (notPaused()) handbrake = uint8_t(truncScaled(unitShare(v), 255.0f));
}

void gaCarControls::setSteering(float v) {
    // The raw setter's checks are these two, and nothing between them and the store changes their answers.
    if (notPaused() && running()) storeSteering(truncScaled(v, 32700.0f));
}

void gaCarControls::setSteeringRaw(int32_t v) {
    if (notPaused() && running()) storeSteering(v);
}

void gaCarControls::storeSteering(int32_t v) {
    const int16_t old = steering;
    // A value past 16 bits would wrap to the other lock.
    v = std::clamp<int32_t>(v, -32768, 32767);
    steering = int16_t(v & ~7);
    previousSteeringChange = steeringChange;
    steeringChange = int32_t(steering) - int32_t(old);
}

bool gaCarControls::setLatchedFlag(int which, bool input) {
    uint8_t* buttons[4] = {&gearUp, &gearDown, &reset, &reverse};
    if (which < 0 || which > 3) return false;
    uint8_t& button = *buttons[which];
    uint8_t& latch = latches[which];
    if (!notPaused()) {
        latch = 1;  // held through the pause: must be let go before it counts again
        button = 0;
    } else if (!input) {
        latch = 0;
        button = 0;
    } else {
        button = latch ? 0 : 1;
    }
    return button != 0;
}

ControllerCarBrokerAccess::ControllerCarBrokerAccess() : enXmlData("ControllerCarBrokerAccess") {}

ControllerCarBrokerAccess::ControllerCarBrokerAccess(gaCarControls* record) : enXmlData("ControllerCarBrokerAccess") {
    attach(record);
}

ControllerCarBrokerAccess::~ControllerCarBrokerAccess() {
    if (!m_record) return;
    auto& list = m_record->m_accesses;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void ControllerCarBrokerAccess::attach(gaCarControls* record) {
    m_record = record;
    if (record) record->m_accesses.push_back(this);
}

gaCarControls* ControllerCarBrokerAccess::find(int carIndex) {
    enXmlData* held = enBroker::instance().getObject(gaCarControls::brokerKey(carIndex), kAccessType);
    if (!held || held->typeName != kAccessType) return nullptr;
    return static_cast<ControllerCarBrokerAccess*>(held)->record();
}

enXmlData* makeControllerCarBrokerAccess() { return new ControllerCarBrokerAccess(); }
