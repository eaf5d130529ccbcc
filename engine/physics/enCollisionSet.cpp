// enCollisionSet: the dispatch of the collision chunks to their loaders, and the two small chunks.
#include "engine/physics/enCollisionSet.h"

#include "engine/core/enByteCursor.h"
#include "engine/physics/enCollisionManager.h"

namespace {
constexpr char kWho[] = "enCollisionSet";

// A negative count means the entries cannot fit the chunk, so it is refused before the table is
// sized. Running out of data is checked once, after the loop.
bool readIndexTable(enByteCursor& in, std::vector<int32_t>& table) {
    const int32_t n = in.count(4);
    if (n < 0) return in.fail(kWho, "the index table's count does not fit the chunk");
    table.assign(size_t(n), 0);
    for (int32_t& v : table) v = in.int32();
    return !in.failed() || in.failTruncated(kWho);
}

// Fields are read strictly in file order. Each failure is reported through the cursor and yields
// null through the comma operator, so a half-read record never reaches the set.
std::unique_ptr<enCollisionAuxRecord> readAuxRecord(enByteCursor& in) {
    auto r = std::make_unique<enCollisionAuxRecord>();
    r->value1 = in.float32();
    in.vec3(r->vector2);
    for (int32_t& v : r->ints3) v = in.int32();
    for (int32_t& v : r->ints4) v = in.int32();
    in.vec3(r->vector5);
    in.vec3(r->vector6);
    for (int32_t& v : r->ints7) v = in.int32();
    r->value8 = in.int32();
    const int32_t lists = in.count(4);
    if (lists < 0) return in.fail(kWho, "the auxiliary record's list count does not fit the chunk"), nullptr;
    r->lists.resize(size_t(lists));
    for (auto& list : r->lists) {
        const int32_t n = in.count(12);
        if (n < 0) return in.fail(kWho, "an auxiliary list does not fit the chunk"), nullptr;
        list.resize(size_t(n));
        for (auto& triple : list)
            for (int32_t& v : triple) v = in.int32();
    }
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    return r;
}
}  // namespace

// Members are destroyed after this body runs, so the tree is still alive while the managers let go
// of it.
enCollisionSet::~enCollisionSet() { enCollisionManager::treeLeaving(nodeTree.get()); }

bool enCollisionSet::readChunk(int32_t id, enByteCursor& in) {
    switch (id) {
        case 1: return readIndexTable(in, indexTable);
        // The result is assigned before it is tested, so a failed load leaves the member null and
        // the earlier record is gone. The tree, collision and volume cases behave alike.
        case 2: return bool(auxRecord = readAuxRecord(in));
        case 100:
            // The assignment below destroys the earlier tree even when the new load fails, so the
            // world slots must drop it first.
            enCollisionManager::treeLeaving(nodeTree.get());
            return bool(nodeTree = enBspFileTree::load(in));
        case 101: return bool(entityCollision = enEntityCollision::load(in));
        case 102: return bool(entityVolume = enEntityVolume::load(in));
        case 103: return bool(indexTree = enBspIndexTree::load(in));
        default: return in.fail(kWho, "chunk %d is not a collision chunk", int(id));
    }
}
