// enModelGeometry: its buffers go back to the buffer manager; the deformable copy.
#include "engine/model/enModelGeometry.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"

// Hands a geometry's buffers back to the shared manager on destruction and makes the separate copy
// that a deformed instance works on. A handle of 0 is skipped, and without a render system or
// manager no free call is made.
enModelGeometry::~enModelGeometry() {
    if (vertexBuffer || indexBuffer) {
        enRenderSystem* rs = enRenderSystem::existing();
        if (enBufferManager* b = rs ? rs->bufferManager : nullptr) {
            if (vertexBuffer) b->freeVertexBuffer(vertexBuffer);
            if (indexBuffer) b->freeIndexBuffer(indexBuffer);
        }
    }
}

// The copy's buffer handles stay 0, so destroying it before it gets buffers frees none of the
// source's.
std::unique_ptr<enModelGeometry> enModelGeometry::deformableCopy() const {
    auto g = std::make_unique<enModelGeometry>();
    g->positions = positions;
    g->normals = normals;
    g->colours = colours;
    g->uvSets = uvSets;
    g->indices = indices;
    if (root) g->root.reset(root->deepClone());
    return g;
}
