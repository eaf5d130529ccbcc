// The base of every texture object: the description it was made from, whether its device object
// exists, the kind queries, and the lazy life of the device object (made on first use, released
// when the device is lost, made again on the next use).
#pragma once
#include "engine/render/enTextureDesc.h"
#include "engine/render/enDrawTexture.h"

class enTexture;
class enRenderSurface;
class enCubeTexture;
class enAnimatedTexture;

class enTextureObject : public enDrawTexture {
public:
    explicit enTextureObject(const enTextureDesc& desc) : m_desc(desc) {}
    ~enTextureObject() override = default;
    enTextureObject(const enTextureObject&) = delete;
    enTextureObject& operator=(const enTextureObject&) = delete;

    /// The object itself when it is of that class, else null.
    virtual enTexture* asTexture() { return nullptr; }
    virtual enRenderSurface* asSurface() { return nullptr; }
    virtual enCubeTexture* asCubeTexture() { return nullptr; }
    virtual enAnimatedTexture* asAnimatedTexture() { return nullptr; }

    /// Releases the device object, then frees the source images.
    virtual void unload() {
        releaseDeviceObject();
        freeSourceImages();
    }
    virtual void freeSourceImages() {}
    /// The loaded flag becomes false.
    virtual void releaseDeviceObject() { m_loaded = false; }
    /// True when the device object exists or could be made now.
    virtual bool ensureLoaded() = 0;

    gfxBaseTexture* drawTexture() override { return nullptr; }

    const enTextureDesc& desc() const { return m_desc; }
    bool isLoaded() const { return m_loaded; }

protected:
    enTextureDesc m_desc;
    bool m_loaded = false;
};
