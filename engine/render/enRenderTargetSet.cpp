// enRenderTargetSet: the targets' textures and the drawing of the frame's requests.
#include "engine/render/enRenderTargetSet.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enTextureDesc.h"
#include "engine/render/enTextureLookup.h"
#include "engine/render/enTransformStack.h"

#include <string>

// Turns each record into a colour texture, with a depth surface on request, and once a frame draws
// the requested records' entities into them. Creation only derives names and describes the
// textures; the drawing pass looks the surfaces up again through those references, so a colour
// surface that cannot be had just skips its target. The pass borrows view slot 0 of the transform
// stack and puts the saved view back at the end. Its early returns empty the requests too, so none
// pile up from frame to frame.
void enRenderTargetSet::createTargets(Record& record) {
    record.targets = std::make_unique<enRenderTargetPair>();
    // A key with the text crowd1 gives crowd1_tex here and crowd1_texDS for the depth surface. The
    // null test is needed because std::string must not be built from a null pointer.
    const std::string colour = std::string(record.key.text() ? record.key.text() : "") + "_tex";
    enTextureLookup& textures = enResourceServices::instance().textures();
    enTextureDesc c;
    c.kind = enTextureDesc::kTexture;
    c.width = record.width;
    c.height = record.height;
    c.levels = 1;
    c.qualityReduce = 0;
    c.flags = enTextureDesc::kRenderTarget | ((record.flags & kAlphaFlag) ? enTextureDesc::kHasAlpha : 0u);
    record.targets->colour = enResourceRef::fromPath(colour.c_str());
    // A key added again after a remove finds its textures still there: they are used as they are.
    textures.addTexture(record.targets->colour, c);
    if (record.flags & kDepthFlag) {
        enTextureDesc d;
        d.kind = enTextureDesc::kRenderSurface;
        d.width = record.width;
        d.height = record.height;
        d.levels = 1;
        d.qualityReduce = 0;
        d.flags = enTextureDesc::kDepthBuffer;
        record.targets->depth = enResourceRef::fromPath((colour + "DS").c_str());
        textures.addTexture(record.targets->depth, d);
    }
}

// With the pair gone, renderCameraTargets passes over the record even if a request still names it.
void enRenderTargetSet::destroyTargets(Record& record) { record.targets.reset(); }

void enRenderTargetSet::renderCameraTargets() {
    enRenderSystem& rs = enRenderSystem::instance();
    enSceneRenderer* renderer = rs.sceneRenderer;
    if (!renderer || !rs.transformStack || !rs.deviceState) {
        clearRequests();
        return;
    }
    enTransformStack& stack = *rs.transformStack;
    enDeviceState& s = *rs.deviceState;
    enRenderQueue* queue = rs.renderQueue;
    stack.select(0);
    enView* saved = stack.set(0).view;
    // Without a current view there would be nothing to put back in slot 0 after the targets are
    // drawn.
    if (!saved) {
        clearRequests();
        return;
    }
    m_view.reset();
    enTextureLookup& textures = enResourceServices::instance().textures();
    // A copy: drawing entities may run hooks that ask for more targets, which wait for next frame.
    const std::vector<Request> requests = this->requests();
    for (const Request& request : requests) {
        Record* record = findTarget(request.key);
        if (!record || !record->targets) continue;
        gfxSurface* colour = textures.renderSurface(record->targets->colour);
        if (!colour) continue;
        gfxSurface* depth = record->targets->depth.isEmpty() ? nullptr : textures.renderSurface(record->targets->depth);
        s.openBucket(0);
        // A refused colour target must skip the request before the clear below, which would
        // otherwise wipe whatever target is still bound.
        if (s.setRenderTarget(0, colour) != GFX_OK) continue;
        s.setDepthStencil(depth);
        // Depth and stencil are cleared only when a depth surface is bound, since Direct3D 9
        // rejects a clear that names a missing buffer.
        const uint32_t clear = GFX_CLEAR_TARGET | (depth ? GFX_CLEAR_ZBUFFER | GFX_CLEAR_STENCIL : 0u);
        s.device()->clear(0, nullptr, clear, 0x00000000, 1.0f, 0);

        m_view.setViewport(0, 0, record->width, record->height);
        m_view.fov = record->fieldOfView;
        m_view.transform = record->camera;
        m_view.storePrevious();
        m_view.update();
        stack.setSetView(0, &m_view, false);
        // Draws queued before this point belong to another target and must not come out in this
        // one's flush.
        if (queue) queue->clear();
        stack.applyViewport();
        stack.apply();
        for (int32_t layer : request.layers) {
            // A request may name layers the record does not have: with three layers, 0 to 2 are
            // drawn while -1 and 3 are skipped.
            if (layer < 0 || size_t(layer) >= record->layers.size()) continue;
            // A copy: a draw may add a target and move the records.
            const std::vector<enName> names = record->layers[size_t(layer)];
            for (const enName& name : names) {
                enEgg* e = enEggManager::instance().findByName(name);
                if (!e) continue;
                en3d* part = e->part3d();
                const uint8_t flags = part ? part->flags3d : 0;
                // The part is made visible for this one draw. Afterwards only that bit goes back
                // to its old value, so other flags the draw changed are kept.
                if (part) part->flags3d |= EN3D_VISIBLE;
                renderer->drawEntity(e, false);
                if (part) part->flags3d = uint8_t((part->flags3d & ~EN3D_VISIBLE) | (flags & EN3D_VISIBLE));
            }
        }
        // The queued draws have to go out before the next request switches the render target.
        if (queue) {
            stack.keepSet = true;
            queue->flush();
            stack.keepSet = false;
        }
    }
    stack.setSetView(0, saved, true);
    stack.select(0);
    clearRequests();
}
