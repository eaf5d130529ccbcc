// enCrowdImpostorBatch: the build (targets, hidden figure entities, variants, each node's figures
// drawn and cut into runs), the per-tick update and the removal of the targets.
#include "engine/model/enCrowdImpostorBatch.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "engine/model/enCrowdNode.h"
#include "engine/render/enRenderTargetSet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one small render target and one hidden figure entity per model, animation and phase, and
// lets crowd figures draw those pictures instead of full models. build() fills the impostors and
// the variants over them, then assignFigures() gives the listed nodes their variants and texture
// runs, which the nodes later hand to the crowd batcher. update() builds on demand, requests the
// target renders and advances the animations. Entities and targets are tied together by names made
// from the batch name and the impostor index. Nodes get figures only inside build(), so they must
// be listed before it runs.
enRenderTargetRegistry* targets() {
    enRenderSystem* rs = enRenderSystem::existing();
    return rs ? rs->renderTargets : nullptr;
}

// Each channel is scaled by 255 and truncated, not rounded: {1, 0.5, 0, 1} gives A 255, R 255, G
// 127, B 0, so 0xFFFF7F00.
uint32_t packColour(const std::array<float, 4>& c) {
    const auto byte = [](float v) { return uint32_t(int32_t(v * 255.0f)) & 0xFF; };
    return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

std::string named(const char* format, const char* batch, int32_t index) {
    char text[256];
    std::snprintf(text, sizeof text, format, batch, int(index));
    return text;
}

constexpr size_t kFigureBytes = enCrowdNode::kFigureBytes;
constexpr size_t kVariantAt = kFigureBytes - 4;  // the record's last int

}  // namespace

// One negative component drops the whole colour. If the list stays empty, build() uses plain
// white.
void enCrowdBatch::addColour(float r, float g, float b, float a) {
    if (r < 0.0f || g < 0.0f || b < 0.0f || a < 0.0f) return;
    colours.push_back({r, g, b, a});
}

enCrowdImpostorBatch::~enCrowdImpostorBatch() {
    if (enRenderTargetRegistry* t = targets())
        for (const Impostor& i : impostors) t->removeTarget(i.target);
    impostors.clear();
    variants.clear();
    nodes.clear();
}

// Only the flags are cleared. The old impostors, targets and entities stay until the next build()
// removes them by name.
void enCrowdImpostorBatch::reset() {
    built = 0;
    firstUpdateDone = 0;
}

void enCrowdImpostorBatch::buildIfNeeded(en3d* part) {
    (void)part;
    if (!built) build();
}

// Null is kept out because build() dereferences each entry, and a repeated node would have its
// figures assigned twice.
void enCrowdImpostorBatch::addNode(enCrowdNode* node) {
    if (node && std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
}

enResourceRef enCrowdImpostorBatch::variantTexture(int32_t variant) const {
    if (variant < 0 || size_t(variant) >= variants.size()) return enResourceRef();
    const int32_t i = variants[size_t(variant)].impostor;
    return i >= 0 && size_t(i) < impostors.size() ? impostors[size_t(i)].texture : enResourceRef();
}

// The frame number is an index into variants. On false, out is left untouched.
bool enCrowdImpostorBatch::frameEntry(int32_t frame, Frame& out) const {
    if (frame < 0 || size_t(frame) >= variants.size()) return false;
    const Variant& v = variants[size_t(frame)];
    out.word = v.impostor;
    out.mirrored = uint8_t(v.mirrored != 0);
    out.frameWord = v.colour;
    return true;
}

void enCrowdImpostorBatch::build() {
    // One default entry stands in for an empty animation list, so the loops below still make
    // impostors for each model.
    const std::vector<Animation> none = {Animation{}};
    const std::vector<Animation>& anims = animations.empty() ? none : animations;
    variants.clear();
    // An earlier build's targets and figure entities go with its impostors, so a rebuild leaves no
    // second entity under the same name.
    if (enRenderTargetRegistry* t = targets())
        for (const Impostor& i : impostors) t->removeTarget(i.target);
    for (const Impostor& i : impostors)
        if (enEgg* e = enEggManager::instance().findByName(i.entity)) e->kill();
    impostors.clear();
    const char* batchName = name.text() ? name.text() : "";
    const int32_t phases = phaseCount > 0 ? phaseCount : 1;
    for (const enResourceRef& model : figureModels)
        for (const Animation& a : anims)
            for (int32_t k = 0; k < phases; ++k) {
                // The index this impostor will have once appended; it numbers the names and is
                // what the variants store. With 3 animations and 4 phases, model 1, animation 2,
                // phase 3 gets 1 * 12 + 2 * 4 + 3 = 23.
                const int32_t g = int32_t(impostors.size());
                Impostor im;
                // Phases divide the cycle evenly: 4 phases start at 0, 0.25, 0.5 and 0.75.
                im.phase = float(k) / float(phases);
                im.entity = enName(named("crowd%sRTTEntity%.4d", batchName, g).c_str());
                im.target = enName(named("crowd%sRTT%.4d", batchName, g).c_str());
                im.texture = enResourceRef::fromPath(named("crowd%sRTT%.4d_tex", batchName, g).c_str());
                im.model = model;
                im.animationSet = a.set;
                im.animation = a.name;
                im.speed = a.speed;
                if (enRenderTargetRegistry* t = targets()) {
                    t->addTarget(im.target, 1, kTargetWidth, kTargetHeight, kTargetFormat);
                    if (enRenderTargetRegistry::Record* r = t->findTarget(im.target)) {
                        enMatrix44::makeLookAt({0, 1, 4}, {0, 1, 0}, {0, 1, 0}, r->camera);
                        for (int row : {0, 2})
                            for (int c = 0; c < 4; ++c) r->camera.m[row][c] = -r->camera.m[row][c];  // a half turn about the vertical
                        r->fieldOfView = kFieldOfView;
                        // The target refers to its figure by name, so the entity created below
                        // must carry exactly this name.
                        if (!r->layers.empty()) r->layers[0].push_back(im.entity);
                    }
                }
                // No pointer is kept here: update() and the next build() find the entity again by
                // name through the manager.
                auto* e = new enEgg();
                e->setName(im.entity);
                en3d* part = e->part3d();
                part->setModel(model);
                part->flags3d = uint8_t(part->flags3d & ~EN3D_VISIBLE);  // drawn into its target only
                if (im.animated()) {
                    part->setAnimationSet(a.set);
                    auto* channels = new enAnimChannelSet();
                    e->setAnimation(channels);
                    channels->reset();
                    channels->channels[0].setEnabled(1);
                    channels->channels[0].setAnimation(a.name);
                    channels->channels[0].setTime(im.phase);
                }
                impostors.push_back(im);
                std::vector<std::array<float, 4>> tints = colours;
                // White keeps at least one variant per impostor when no colours were added.
                if (tints.empty()) tints.push_back({1, 1, 1, 1});
                for (const std::array<float, 4>& c : tints) {
                    // Variants are appended impostor by impostor, so ordering figures by variant
                    // also groups them by texture, which assignFigures() relies on for long runs.
                    // With 2 colours and mirroring, each impostor has 4 variants and impostor 3
                    // owns 12 to 15.
                    variants.push_back({g, 0, packColour(c)});
                    if (mirroredVariants) variants.push_back({g, 1, packColour(c)});
                }
            }
    // Without figure models there are no variants: the nodes keep what they have.
    if (!variants.empty())
        for (enCrowdNode* n : nodes) assignFigures(*n);
    built = 1;
}

// Rewrites the node's records in variant order and cuts them into runs sharing one texture. The
// caller must have at least one variant in the list.
void enCrowdImpostorBatch::assignFigures(enCrowdNode& node) const {
    const int32_t v = int32_t(variants.size());
    enRandom random;  // seeded 12345: the same draws for every node and every build
    random.seed();
    const size_t count = size_t(node.figureCount());
    std::vector<std::vector<uint8_t>> figures(count);
    for (size_t i = 0; i < count; ++i) {
        // Whole records are copied out so that position data and variant move together in the
        // sort. Bytes after the last full record are left alone: 80 bytes hold 2 records and 8
        // untouched bytes.
        figures[i].assign(node.figures.begin() + std::ptrdiff_t(i * kFigureBytes), node.figures.begin() + std::ptrdiff_t((i + 1) * kFigureBytes));
        const int32_t variant = random.nextInt(0, v);
        // The variant overwrites bytes 32 to 35 of the record; memcpy is used because a byte
        // buffer carries no promise of int alignment.
        std::memcpy(&figures[i][kVariantAt], &variant, 4);
    }
    const auto variantOf = [](const std::vector<uint8_t>& f) {
        int32_t value;
        std::memcpy(&value, &f[kVariantAt], 4);
        return value;
    };
    // Stable, so figures with the same variant keep their order.
    std::stable_sort(figures.begin(), figures.end(), [&](const auto& a, const auto& b) { return variantOf(a) < variantOf(b); });
    for (size_t i = 0; i < count; ++i) std::memcpy(&node.figures[i * kFigureBytes], figures[i].data(), kFigureBytes);
    node.runs.clear();
    // The node needs a non-const pointer, and its traverse() draws nothing while this is null.
    node.crowdBatch = const_cast<enCrowdImpostorBatch*>(this);
    // Runs are split by texture, not by variant. With two variants per impostor, sorted variants
    // 0, 0, 1, 2 give the runs (0, 3) and (3, 1), since 0 and 1 both show impostor 0.
    for (size_t first = 0; first < count;) {
        const enResourceRef texture = variantTexture(variantOf(figures[first]));
        size_t end = first + 1;
        while (end < count && variantTexture(variantOf(figures[end])) == texture) ++end;
        node.addRun(int32_t(first), int32_t(end - first));
        first = end;
    }
}

void enCrowdImpostorBatch::update() {
    if (!built) build();
    enEggManager& eggs = enEggManager::instance();
    enRenderTargetRegistry* t = targets();
    for (const Impostor& im : impostors) {
        enEgg* e = eggs.findByName(im.entity);
        // Animated figures are rendered again on each update; a still figure is requested only on
        // the first update after a build or reset.
        if (!e || !(im.animated() || !firstUpdateDone)) continue;
        if (t) t->requestRender(im.target, {0});
        auto* channels = dynamic_cast<enAnimChannelSet*>(e->part3d()->animationObject());
        if (!channels) continue;
        enAnimChannel& c = channels->channels[0];
        const enAnimationSet* set = e->part3d()->getAnimationSetObject();
        const int32_t index = set && set->animations ? set->animations->indexOf(c.animation) : -1;
        // The channel's animation is not in the set, so there is no step length and the time stays
        // as it is.
        if (index < 0) continue;
        // Time is a fraction of the cycle. A step of 0.1 from 0.95 gives 1.05, which wraps to
        // 0.05; exactly 1.0 is kept until the next step.
        float time = set->animations->entries[size_t(index)].stepPerTick() * im.speed + c.time;
        if (time > 1.0f) time -= 1.0f;
        c.setTimeWithEvents(time);
    }
    firstUpdateDone = 1;
}
