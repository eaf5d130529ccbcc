// Every vertex and index buffer of the program: static ranges handed out by integer handles from
// three block pools, and one shared 720,000-byte dynamic vertex buffer per usage kind.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enBufferBlockPool.h"

#include <cstdint>
#include <map>
#include <vector>

class enDynamicVertexBuffer;
class enDynamicIndexBuffer;

/// What a handle names.
struct enBufferRecord {
    enDynamicVertexBuffer* vertexBuffer = nullptr;
    enDynamicIndexBuffer* indexBuffer = nullptr;
    enBufferBlock* block = nullptr;
    uint32_t firstElement = 0;
    uint32_t count = 0;
    uint32_t elementSize = 0;
};

/// Handle numbers shared by the vertex and index tables: highest issued and the freed stack.
struct enHandleNumbers {
    uint32_t highest = 0;
    std::vector<uint32_t> freed;
    uint32_t take();
    void give(uint32_t number) { freed.push_back(number); }
};

/// Slots of records with a doubly linked list of the slots in use; slot 0 is the list head.
class enBufferHandleTable {
public:
    explicit enBufferHandleTable(enHandleNumbers* numbers);
    ~enBufferHandleTable();
    /// Takes ownership of the record; answers its handle.
    uint32_t add(enBufferRecord* record);
    /// The record of a live handle; null for 0, freed or unknown handles.
    enBufferRecord* find(uint32_t handle) const;
    /// Unlinks the slot, hands the record back to the caller and the number to the freed stack.
    enBufferRecord* remove(uint32_t handle);
    /// The first handle in use, 0 when none.
    uint32_t first() const { return uint32_t(m_slots[0].next > 0 ? m_slots[0].next : 0); }

private:
    struct Slot {
        enBufferRecord* record = nullptr;
        int32_t prev = -1, next = -1;
    };
    enHandleNumbers* m_numbers;
    std::vector<Slot> m_slots;
};

class enBufferManager {
public:
    static constexpr uint32_t kDynamicSize = 720000;
    enum RequestFlags : uint32_t { kSoftware = 0x1, kReadable = 0x2 };

    /// hardwareProcessing: the device does its own vertex processing (hardware or mixed).
    enBufferManager(gfxDevice* device, bool hardwareProcessing);
    ~enBufferManager();
    enBufferManager(const enBufferManager&) = delete;
    enBufferManager& operator=(const enBufferManager&) = delete;

    enDynamicVertexBuffer* dynamicVertexBuffer(uint32_t requestFlags);
    /// 0 when no block can be had.
    uint32_t allocVertexBuffer(uint32_t stride, uint32_t count, bool dedicated, uint32_t requestFlags);
    /// indexSize 2 or 4; anything else answers 0.
    uint32_t allocIndexBuffer(uint32_t indexSize, uint32_t count, bool dedicated, uint32_t requestFlags);
    const enBufferRecord* vertexBufferSlot(uint32_t handle) const { return m_vertices.find(handle); }
    const enBufferRecord* indexBufferSlot(uint32_t handle) const { return m_indices.find(handle); }
    /// Unknown handles print one line and change nothing.
    void freeVertexBuffer(uint32_t handle);
    void freeIndexBuffer(uint32_t handle);
    void releaseDynamic();
    void deleteAll();

    bool hardwareProcessing() const { return m_hardware; }
    size_t dynamicCount() const { return m_dynamic.size(); }
    enBufferBlockPool& vertexPool() { return *m_vertexPool; }

private:
    /// The buffer kind of a request: 0x4 write-only unless readable, 0x1 when the device does the vertex processing.
    uint32_t kindOf(uint32_t requestFlags) const;

    gfxDevice* m_device;
    bool m_hardware;
    std::map<uint32_t, enDynamicVertexBuffer*> m_dynamic;
    enHandleNumbers m_numbers;
    enBufferHandleTable m_vertices;
    enBufferHandleTable m_indices;
    enBufferBlockPool* m_vertexPool;
    enBufferBlockPool* m_index16Pool;
    enBufferBlockPool* m_index32Pool;
};
