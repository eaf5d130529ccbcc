// A texture with mip levels (kind 1): its device texture, its source images (the levels, largest
// first, or one whole image file) and the scroll values of its stream.
#pragma once
#include "engine/model/enTextureImage.h"
#include "engine/model/enTextureObject.h"

#include <memory>
#include <vector>

class enTexture : public enTextureObject {
public:
    explicit enTexture(const enTextureDesc& desc = enTextureDesc());
    ~enTexture() override;

    enTexture* asTexture() override { return this; }
    void freeSourceImages() override;
    void releaseDeviceObject() override;
    /// Builds from the source images when there are any, else creates an empty texture of the
    /// description's size; the result is kept in the loaded flag.
    bool ensureLoaded() override;
    gfxBaseTexture* drawTexture() override;

    /// Ensure loaded, then the device texture (null when creation failed).
    gfxTexture* deviceTexture();
    void addImage(std::unique_ptr<enTextureImage> image) { m_images.push_back(std::move(image)); }
    const std::vector<std::unique_ptr<enTextureImage>>& images() const { return m_images; }

private:
    bool buildFromImages();
    bool createEmpty();
    /// Loads image `first + i` into level i for every level; false when one is not its level's size.
    bool loadLevels(size_t first);

    gfxTexture* m_texture = nullptr;
    std::vector<std::unique_ptr<enTextureImage>> m_images;
};
