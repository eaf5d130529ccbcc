// gaCrowdBootAi and gaCrowdAi: the set-up's properties, the filling of the host's crowd and the
// crowd updater's tick.
#include "game/world/gaCrowdBootAi.h"

#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enCrowdBatch.h"

namespace {

// Fills a crowd batch inside another entity's model from level properties, then leaves that host
// an updater to tick it. The set-up's start() finds the host and batch, adds models, animations
// and colours, builds the batch and kills its own entity. Crowds on the same host share one
// updater, which stores names and looks each batch up again at every tick.
std::string key(const char* format, int i) {
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

enCrowdBatch* crowdOf(en3d* part, enName name) { return part ? enGraphicsHooks::instance().draw->findCrowdBatch(part, name) : nullptr; }

enResourceRef resource(enName n) { return enResourceRef::fromPath(n.text() ? n.text() : ""); }

}  // namespace

gaCrowdBootAi::gaCrowdBootAi() : enAI("gaCrowdBootAi") {
    // The header gives the cloth array no initial values, so without this loop a cloth missing
    // from the properties would hold undefined numbers.
    for (auto& c : cloths) c = {1.0f, 1.0f, 1.0f, 1.0f};
}

enXmlNode* gaCrowdBootAi::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeName("Crowd name", crowdName);
    p.writeName("Crowd host entity", hostName);
    // The numbered keys are formatted the same way in readProperties(), so a change to a format
    // here must be made there too, or the saved value is no longer found.
    for (int i = 0; i < kCharacters; ++i) p.writeName(key("Character %1d", i).c_str(), characters[size_t(i)]);
    for (int i = 0; i < kAnimations; ++i) {
        const Animation& a = animations[size_t(i)];
        p.writeName(key("Animation %1d filename", i).c_str(), a.file);
        p.writeName(key("Animation %1d name", i).c_str(), a.name);
        p.writeFloat(key("Animation %1d playback speed", i).c_str(), a.speed);
    }
    p.writeInt("Number of animation phases", phases);
    for (int i = 0; i < kCloths; ++i) p.writeVec4(key("Magic Cloth %1d RGBA", i).c_str(), cloths[size_t(i)].data());
    p.writeBool("Characters can be flipped left-right", flipped);
    return e;
}

void gaCrowdBootAi::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readName("Crowd name", crowdName);
    p.readName("Crowd host entity", hostName);
    for (int i = 0; i < kCharacters; ++i) p.readName(key("Character %1d", i).c_str(), characters[size_t(i)]);
    for (int i = 0; i < kAnimations; ++i) {
        Animation& a = animations[size_t(i)];
        p.readName(key("Animation %1d filename", i).c_str(), a.file);
        p.readName(key("Animation %1d name", i).c_str(), a.name);
        p.readFloat(key("Animation %1d playback speed", i).c_str(), a.speed);
    }
    p.readInt("Number of animation phases", phases);
    for (int i = 0; i < kCloths; ++i) {
        // A cloth not given keeps its white.
        float c[4];
        // Read into a local array first, so the stored colour is replaced only as a whole and only
        // when the read succeeds.
        if (p.readVec4(key("Magic Cloth %1d RGBA", i).c_str(), c)) cloths[size_t(i)] = {c[0], c[1], c[2], c[3]};
    }
    p.readBool("Characters can be flipped left-right", flipped);
}

void gaCrowdBootAi::start(enEgg* egg) {
    if (crowdName.isNull() || hostName.isNull()) return;
    enEgg* host = enEggManager::instance().findByName(hostName);
    if (!host || !host->part3d()) return;
    en3d* part = host->part3d();
    enCrowdBatch* crowd = crowdOf(part, crowdName);
    if (!crowd) return;
    for (enName c : characters)
        if (!c.isNull()) crowd->addFigureModel(resource(c));
    // An entry needs both a file and a clip name; a half-filled one counts as an unused slot.
    for (const Animation& a : animations)
        if (!a.file.isNull() && !a.name.isNull()) crowd->addAnimation(resource(a.file), a.name, a.speed);
    crowd->setPhaseCount(phases);
    crowd->setMirroredVariants(flipped ? 1 : 0);
    // One negative component takes the colour out of the choice: {-1, 0, 0, 1} is skipped, while
    // {0, 0, 0, 0} is added.
    for (const auto& c : cloths)
        if (c[0] >= 0.0f && c[1] >= 0.0f && c[2] >= 0.0f && c[3] >= 0.0f) crowd->addColour(c[0], c[1], c[2], c[3]);
    // Called once the models, animations, phases and colours are all in the batch.
    crowd->buildIfNeeded(part);
    gaCrowdAi* updater = nullptr;
    int32_t empty = -1;
    // The search stops at the first updater but remembers the first empty slot on the way. With an
    // empty slot 1 and an updater in slot 2, the updater is reused and slot 1 stays empty.
    for (int32_t s = 0; s < 4 && !updater; ++s) {
        enAI* b = host->behaviour(s);
        if (!b && empty < 0) empty = s;
        updater = dynamic_cast<gaCrowdAi*>(b);
    }
    if (!updater && empty >= 0) {
        updater = new gaCrowdAi();
        host->setBehaviour(empty, updater);
    }
    if (updater) updater->crowds.push_back(crowdName);
    if (egg) egg->kill();
}

void gaCrowdAi::update(enEgg* egg) {
    en3d* part = egg ? egg->part3d() : nullptr;
    if (!part) return;
    for (enName name : crowds)
        if (enCrowdBatch* crowd = crowdOf(part, name)) crowd->update();
}
