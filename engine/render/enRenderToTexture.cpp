// enRenderToTexture: the request's fields and its target's name.
#include "engine/render/enRenderToTexture.h"

#include <string>

#include "engine/core/enEgg.h"

// Builds a new request and names its target only when flag bit 2 is set and an entity is given: an
// entity called car gives car_renderToTexture, otherwise the target keeps its default name.
enRenderToTexture* enRenderToTexture::create(int32_t flags, int32_t value, enEgg* entity, float parameter) {
    auto* request = new enRenderToTexture();
    request->flags = flags;
    request->receivesShadows = value;
    request->parameter = parameter;
    if ((flags & kNamedTarget) && entity) {
        const char* name = entity->name().text();
        request->target = enName((std::string(name ? name : "") + "_renderToTexture").c_str());
    }
    return request;
}
