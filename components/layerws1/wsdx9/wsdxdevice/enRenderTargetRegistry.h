// The render-to-texture targets by key: each record's size, flags, camera and the entities drawn
// into it per layer, and the requests to draw targets in the coming frame. The render system's
// target set derives from it and makes and releases each record's textures.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

/// A record's textures by resource name: the colour texture, and the depth surface (empty when
/// the record has none).
struct enRenderTargetPair {
    enResourceRef colour;
    enResourceRef depth;
};

class enRenderTargetRegistry {
public:
    struct Record {
        enName key;
        std::vector<std::vector<enName>> layers;  // by layer index: the entities drawn into the target
        int32_t width = 0, height = 0;
        float fieldOfView = 60.0f;  // degrees
        enMatrix44 camera = enMatrix44::identity();
        int32_t flags = 0;  // bit 0: a depth buffer; bit 1: a colour format with alpha
        std::unique_ptr<enRenderTargetPair> targets;  // made by createTargets
    };
    struct Request {
        enName key;
        std::vector<int32_t> layers;
    };
    static constexpr int32_t kDepthFlag = 1, kAlphaFlag = 2;

    virtual ~enRenderTargetRegistry() = default;
    /// Makes the record's textures.
    virtual void createTargets(Record& record) = 0;
    /// Lets go of the record's textures.
    virtual void destroyTargets(Record& record) = 0;

    /// False when the key is taken; otherwise a record of the defaults with `layerCount` empty
    /// entity lists, its textures made.
    bool addTarget(enName key, int32_t layerCount, int32_t width, int32_t height, int32_t flags);
    /// False when no record has the key; otherwise its textures go and so does it.
    bool removeTarget(enName key);
    /// Forgets every record without releasing anything.
    void clearTargets() { m_records.clear(); }
    Record* findTarget(enName key);
    /// Asks for the target to be drawn with the entities of the layers during the coming frame.
    void requestRender(enName key, const std::vector<int32_t>& layers) { m_requests.push_back({key, layers}); }
    const std::vector<Request>& requests() const { return m_requests; }
    /// The frame's targets were drawn: the requests are done.
    void clearRequests() { m_requests.clear(); }
    size_t targetCount() const { return m_records.size(); }

private:
    std::map<int32_t, Record> m_records;  // by key id
    std::vector<Request> m_requests;
};

using enRenderTargetRecord = enRenderTargetRegistry::Record;
