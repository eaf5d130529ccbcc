// enParticleRenderer: the per-tick step; requests never outlive the tick they were made in.
#include "engine/render/enParticleRenderer.h"

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"

enParticleRenderer::enParticleRenderer() : m_system(std::make_unique<enParticleSystem>(kCapacity)) {}

enParticleRenderer::~enParticleRenderer() = default;

void enParticleRenderer::tick() {
    enEggManager& manager = enEggManager::instance();
    for (int p = 6; p >= 0; --p) {
        const enEggList& list = manager.tickList(p);
        for (enEgg* e = list.front(); e; e = list.next(e)) {
            enParticleRequestList* requests = enParticleRequestList::of(e);
            if (!requests) continue;
            while (!requests->requests.empty()) {
                const enParticleRequest request = requests->requests.back();
                requests->requests.pop_back();
                m_system->emit(request, request.recordIndex);
            }
        }
    }
    if (!manager.frozen()) m_system->update();
}
