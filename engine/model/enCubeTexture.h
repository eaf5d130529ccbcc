// A cube texture (kind 2): the device cube texture and six face images in the order +X, -X, +Y,
// -Y, +Z, -Z; or, without faces and with the render-target flag, an empty cube target.
#pragma once
#include "engine/model/enTextureImage.h"
#include "engine/model/enTextureObject.h"

#include <memory>

class enCubeTexture : public enTextureObject {
public:
    explicit enCubeTexture(const enTextureDesc& desc = enTextureDesc());
    ~enCubeTexture() override;

    enCubeTexture* asCubeTexture() override { return this; }
    void freeSourceImages() override;
    void releaseDeviceObject() override;
    bool ensureLoaded() override;
    gfxBaseTexture* drawTexture() override;

    /// Ensure loaded, then the device cube texture (null when creation failed).
    gfxCubeTexture* deviceTexture();
    /// Face 0 to 5; a face past 5 is dropped.
    void setFace(size_t face, std::unique_ptr<enTextureImage> image);
    const enTextureImage* face(size_t i) const { return i < 6 ? m_faces[i].get() : nullptr; }

private:
    bool buildFromFaces();
    bool create(uint32_t edge, uint32_t levels);

    gfxCubeTexture* m_texture = nullptr;
    std::unique_ptr<enTextureImage> m_faces[6];
};
