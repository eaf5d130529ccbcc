// enShadowRequest: registration for its whole life, and its texture name.
#include "engine/render/enShadowRequest.h"

#include "engine/core/enEgg.h"
#include "engine/render/enShadowRequestRegistry.h"

#include <string>

// Ties a request's place in the registry to its lifetime: the constructor adds the object only
// after its fields are filled, and the destructor takes it out, so the registry's unowned pointer
// never outlives it.
enShadowRequest::enShadowRequest(int32_t f, int32_t receives, enEgg* e, float distance)
    : flags(f), receivesShadows(receives), entity(e), maxDistance(distance) {
    if ((flags & kProjected) && entity) {
        const char* name = entity->name().text();
        // A null name counts as empty, since std::string cannot be built from null.
        textureName = enResourceRef::fromPath((std::string(name ? name : "") + "_renderToTexture").c_str());
    }
    enShadowRequestRegistry::instance().add(this);
}

enShadowRequest::~enShadowRequest() { enShadowRequestRegistry::instance().remove(this); }

enShadowRequest* enShadowRequest::create(int32_t f, int32_t receives, enEgg* e, float distance) { return new enShadowRequest(f, receives, e, distance); }

// The request stays registered and keeps its entity, distance and texture name.
int32_t enShadowRequest::reset() {
    flags = 0;
    receivesShadows = 0;
    return 0;
}
