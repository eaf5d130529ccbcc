// gaHudAiVoice: the bounded text queue and its race-side adaptor, the talking and text entries and their lines.
#include "game/hud/gaHudAiVoice.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceTextQueue.h"

namespace {
// Collects texts in one process-wide queue and turns them, together with the broker's talking
// flags, into fading lines on a 2D part. Queueing only stores a text; it becomes an entry when a
// voice behaviour next steps, and that step empties the queue, so with several behaviours the
// first to step takes the waiting texts. Each update advances the entries and then redraws the
// lines from scratch. The total and the newest text outlive both draining and clearing.
struct Queue {
    std::vector<std::string> texts;
    size_t total = 0;
    std::string last;
};
Queue& queue() {
    // Allocated once and never deleted, so references handed out by queued and lastQueued stay
    // valid until the process ends.
    static Queue* q = new Queue();
    return *q;
}

class VoiceQueue : public gaRaceTextQueue {
public:
    void queueMessage(const char* text) override { gaHudAiVoice::queueMessage(text); }
};
}  // namespace

void gaHudAiVoice::queueMessage(const char* text) {
    if (!text) return;
    Queue& q = queue();
    // Making room first keeps the size within the limit: with 32 waiting, the 33rd push drops the
    // first, yet the total still reads 33.
    if (q.texts.size() >= kMaxQueued) q.texts.erase(q.texts.begin());
    q.texts.emplace_back(text);
    q.last = text;
    ++q.total;
}

const std::vector<std::string>& gaHudAiVoice::queued() { return queue().texts; }

void gaHudAiVoice::clearQueue() { queue().texts.clear(); }

size_t gaHudAiVoice::queuedTotal() { return queue().total; }

const std::string& gaHudAiVoice::lastQueued() { return queue().last; }

gaRaceTextQueue& gaHudAiVoice::raceTextQueue() {
    static VoiceQueue* adaptor = new VoiceQueue();
    return *adaptor;
}

enXmlNode* gaHudAiVoice::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Hud No", hudNo);
    p.writeInt("Font#", font);
    return e;
}

void gaHudAiVoice::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Hud No", hudNo);
    p.readInt("Font#", font);
}

void gaHudAiVoice::step() {
    enBroker& broker = enBroker::instance();
    const int32_t cars = std::clamp(gaRaceData::instance().getNumCars(), 0, int32_t(gaRaceData::kMaxCars));
    for (int32_t c = 0; c < cars; ++c) {
        char key[48];
        std::snprintf(key, sizeof key, "Network/Car%d/Talking", int(c));
        const bool talking = broker.getBool(enName(key));
        // Queued texts carry car -1, so this search matches talking cars only and gives each car
        // at most one entry.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.car == c; });
        if (talking && it == entries.end()) {
            Entry e;
            e.car = c;
            std::snprintf(key, sizeof key, "Network/Car%d/Name", int(c));
            const enString* name = broker.getString(enName(key));
            e.text = name ? name->c_str() : "";
            entries.push_back(e);
            // push_back may reallocate the vector, so the iterator is taken afresh before the
            // alpha step uses it.
            it = entries.end() - 1;
        }
        // Rising stops at 1 but falling is left unclamped, because the removal below waits for an
        // alpha under 0. A car that talks again while fading climbs from its current alpha.
        if (it != entries.end()) it->alpha = std::min(1.0f, it->alpha + (talking ? kTalkRate : -kTalkRate));
    }
    Queue& q = queue();
    for (const std::string& text : q.texts) {
        Entry e;
        e.text = text;
        e.life = kTextLife;
        entries.push_back(e);
    }
    q.texts.clear();
    for (Entry& e : entries) {
        if (e.car >= 0) continue;
        if (!e.fading) {
            e.alpha = std::min(1.0f, e.alpha + kTextRate);
            // Life counts down only at full strength. A text reaches 1 on its 11th update, begins
            // fading after its 70th and is removed on the 81st, when its alpha drops below 0.
            if (e.alpha >= 1.0f && --e.life <= 0) e.fading = true;
        } else {
            e.alpha -= kTextRate;
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.alpha < 0.0f; }),
                  entries.end());
    // The icon alpha swings between 0.5 and 1, nine steps each way, so one pulse takes 18 updates.
    // All talking icons share it.
    iconAlpha += kIconStep * iconDirection;
    if (iconAlpha >= 1.0f) iconAlpha = 1.0f, iconDirection = -1.0f;
    if (iconAlpha <= 0.5f) iconAlpha = 0.5f, iconDirection = 1.0f;
}

void gaHudAiVoice::update(enEgg* egg) {
    // Runs before the part is checked, so entries age and the queue drains even when there is
    // nothing to draw on.
    step();
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    const float* extents = enBroker::instance().getVec4(enName("HUD/MapExtents"));
    const float x = extents ? extents[0] : 0.0f;
    float y = (extents ? extents[1] : 0.0f) + 36.0f;
    part->clearIndices();
    const enResourceRef fontRef = enResourceRef::fromPath(gaLocal::instance().fontPath(font));
    for (const Entry& e : entries) {
        // With map extents starting at (100, 50), the first line sits at y 86. A talking car has
        // its icon at x 100, its dot at 116 and its name at 128; a queued text starts at 100.
        float at = x;
        if (e.car >= 0) {
            part->setModel(enResourceRef::fromPath("XboxLive/CommunicatorONInvertedSmall"));
            part->setRecordColour(1, 1, 1, iconAlpha * e.alpha);
            part->setPosition(at, y, 0);
            part->appendIndex(0);
            part->setModel(enResourceRef::fromPath("hud/mapDots"));
            part->setRecordColour(1, 1, 1, e.alpha);
            part->setPosition(at + 16.0f, y, 0);
            part->appendIndex(uint16_t(e.car));
            at += 28.0f;
        }
        // The talking branch switches the part's model to the icon banks, so the font is selected
        // again for each line.
        part->setModel(fontRef);
        part->setRecordColour(1, 1, 1, std::clamp(e.alpha, 0.0f, 1.0f));
        part->setPosition(at, y, 0);
        part->addText(e.text.c_str());
        y += kLineHeight;
    }
}
