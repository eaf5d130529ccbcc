// The render-to-texture targets by name: each record's size, format, camera and the entities
// drawn into it per view, and the requests to draw targets in the coming frame. The render
// system's target set derives from it and makes and releases each record's device objects.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"

#include <cstdint>
#include <map>
#include <vector>

class enRenderTargetRegistry {
public:
    struct Record {
        enName name;
        uint32_t emptyWords[3] = {0, 0, 0};
        int32_t width = 0, height = 0;
        float fieldOfView = 60.0f;  // degrees
        enMatrix44 camera = enMatrix44::identity();
        int32_t format = 0;
        uint32_t further = 0;
        std::vector<std::vector<enName>> entities;  // per view: the entities drawn into the target
    };
    struct Request {
        enName name;
        std::vector<int32_t> views;
    };

    virtual ~enRenderTargetRegistry() = default;
    /// Makes the record's device objects (nothing here).
    virtual void createTargets(Record& record) { (void)record; }
    /// Releases the record's device objects (nothing here).
    virtual void destroyTargets(Record& record) { (void)record; }

    /// False when the name is taken; otherwise a record of the defaults with `views` empty entity
    /// lists, its device objects made.
    bool addTarget(enName name, int32_t views, int32_t width, int32_t height, int32_t format);
    /// False when no record has the name; otherwise its device objects go and so does it.
    bool removeTarget(enName name);
    /// Forgets every record without releasing anything.
    void clearTargets() { m_records.clear(); }
    Record* findTarget(enName name);
    /// Asks for the target to be drawn in the views during the coming frame.
    void requestRender(enName name, const std::vector<int32_t>& views) { m_requests.push_back({name, views}); }
    const std::vector<Request>& requests() const { return m_requests; }
    /// The frame's targets were drawn: the requests are done.
    void clearRequests() { m_requests.clear(); }
    size_t targetCount() const { return m_records.size(); }

private:
    std::map<int32_t, Record> m_records;  // by name id
    std::vector<Request> m_requests;
};
