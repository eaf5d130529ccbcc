// A node-object plane tree read from a model file: the root, the nodes of each class in blocks, and
// the tree's own plane table that its convex leaves read.
#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "engine/physics/enBspConvexLeaf.h"
#include "engine/physics/enBspEmptyLeaf.h"
#include "engine/physics/enBspSolidLeaf.h"
#include "engine/physics/enBspTree.h"

class enByteCursor;

class enBspFileTree : public enBspTree {
public:
    /// Deeper trees are refused: every query walks the tree recursively.
    static constexpr int32_t kMaxDepth = 512;

    /// Reads collision chunk 100; null, with one line naming the file, chunk and offset, when the stream
    /// runs short, asks for more nodes of a class than declared, nests too deep, or holds a plane set
    /// outside the plane table.
    static std::unique_ptr<enBspFileTree> load(enByteCursor& in);
    static constexpr int32_t kBlockNodes = 1024;
    enBspFileTree() = default;
    ~enBspFileTree() override;
    enBspFileTree(const enBspFileTree&) = delete;
    enBspFileTree& operator=(const enBspFileTree&) = delete;

    const enPlaneTable& planeTable() const { return m_planes; }
    int32_t biggestLeaf() const { return m_biggestLeaf; }
    /// Node counts by class: convex leaves, solid leaves, empty leaves, plane nodes (the root not counted).
    int32_t declared(int32_t nodeClass) const { return m_declared[nodeClass]; }
    int32_t used(int32_t nodeClass) const;

private:
    /// The nodes of one class, in blocks of at most kBlockNodes given out in turn; a block gets its room
    /// when its first node is taken, and each node is made when it is taken. Every block but the newest
    /// is full.
    template <typename T> struct Pool {
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        T* next = nullptr;  // where the next node of the newest block is made
        T* end = nullptr;   // the end of the newest block's room
        int32_t made() const;
    };
    /// A new node of the pool's class; null when the class's declared count is used up.
    template <typename T> T* take(Pool<T>& pool, int32_t nodeClass) {
        if (pool.next == pool.end && !grow(pool, nodeClass)) return nullptr;
        return new (pool.next++) T;
    }
    template <typename T> bool grow(Pool<T>& pool, int32_t nodeClass);
    template <typename T> void destroy(Pool<T>& pool);

    Pool<enBspConvexLeaf> m_convex;
    Pool<enBspSolidLeaf> m_solid;
    Pool<enBspEmptyLeaf> m_empty;
    Pool<enBspPlaneNode> m_planeNodes;
    int32_t m_declared[4] = {0, 0, 0, 0};
    enPlaneTable m_planes;
    int32_t m_biggestLeaf = 0;
};
