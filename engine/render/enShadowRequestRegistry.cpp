// enShadowRequestRegistry: the list of requests and the hand-over to the projected shadows.
#include "engine/render/enShadowRequestRegistry.h"

#include "engine/render/enProjectedShadows.h"

#include <algorithm>

enShadowRequestRegistry& enShadowRequestRegistry::instance() {
    // Never destroyed: requests of entities that outlive static destruction still find it.
    static enShadowRequestRegistry* registry = new enShadowRequestRegistry();
    return *registry;
}

enShadowRequestRegistry::enShadowRequestRegistry() : m_renderer(std::make_unique<enProjectedShadows>()) {}

void enShadowRequestRegistry::add(enShadowRequest* request) {
    if (request) m_requests.push_back(request);
}

void enShadowRequestRegistry::remove(enShadowRequest* request) {
    auto it = std::find(m_requests.begin(), m_requests.end(), request);
    if (it == m_requests.end()) return;
    *it = m_requests.back();
    m_requests.pop_back();
}

void enShadowRequestRegistry::drawForReceiver(enDrawableModel* model, enEgg* receiver, float interpolation) {
    m_renderer->drawForReceiver(model, receiver, interpolation);
}
