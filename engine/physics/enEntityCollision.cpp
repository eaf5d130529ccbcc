// enEntityCollision: the chunk loader with its index checks, copies, owners and the combined tests.
#include "engine/physics/enEntityCollision.h"

#include <cstdio>

#include "engine/core/enByteCursor.h"
#include "engine/physics/enHullDescription.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
constexpr char kWho[] = "enEntityCollision";

// A point set: point and triangle counts, the points, the triangles. The world points start as the
// local ones.
std::shared_ptr<enPointSet> readPointSet(enByteCursor& in) {
    const int32_t points = in.int32();
    const int32_t triangles = in.int32();
    if (in.failed()) return nullptr;
    // Points and triangles take 12 bytes apiece (three floats, three indices), so 8 points and 12
    // triangles need 240. The sum is made in 64 bits so that huge counts cannot wrap, and it is
    // compared before anything is allocated from the counts.
    if (points < 0 || triangles < 0 || (int64_t(points) + int64_t(triangles)) * 12 > int64_t(in.remaining())) {
        in.fail(kWho, "a point set of %d points and %d triangles does not fit the chunk", int(points), int(triangles));
        return nullptr;
    }
    auto set = std::make_shared<enPointSet>(points, triangles);
    for (float& v : set->local) v = in.float32();
    for (int32_t& t : set->triangles) t = in.int32();
    set->world = set->local;
    return set;
}

// Replaces the contents of out. The indices come through as read; enHullDescription::check
// compares them with their lists once the whole hull is in.
bool readIndexList(enByteCursor& in, std::vector<int32_t>& out) {
    const int32_t n = in.count(4);
    if (n < 0) return in.fail(kWho, "a list of indices does not fit the chunk");
    out.resize(size_t(n));
    for (int32_t& v : out) v = in.int32();
    return !in.failed();
}

// The order of reads is the chunk's layout: both point sets, vertices, edges, the two index lists
// of a face side by side, then the edges' faces, the faces' edges and the face values. Moving one
// read shifts the meaning of all that follows.
bool readHull(enByteCursor& in, enHullDescription& d) {
    d.points = readPointSet(in);
    if (!d.points) return false;
    d.inner = readPointSet(in);
    if (!d.inner) return false;
    if (!readIndexList(in, d.vertices)) return false;
    const int32_t edges = in.count(8);
    if (edges < 0) return in.fail(kWho, "the edge count does not fit the chunk");
    d.edges.resize(size_t(edges));
    // A braced list is evaluated left to right, so the first number in the chunk is the first end;
    // plain function arguments would give no such order.
    for (auto& e : d.edges) e = {in.int32(), in.int32()};
    const int32_t faces = in.count(8);
    if (faces < 0) return in.fail(kWho, "the face count does not fit the chunk");
    d.faceVertices.resize(size_t(faces));
    d.faceArrays.resize(size_t(faces));
    for (int32_t f = 0; f < faces; ++f)
        if (!readIndexList(in, d.faceVertices[size_t(f)]) || !readIndexList(in, d.faceArrays[size_t(f)])) return false;
    // The edges' faces carry no count of their own and reuse the edge count, so the room for them
    // is checked here. Dividing the bytes left avoids a product that could overflow.
    if (size_t(edges) > in.remaining() / 8) return in.fail(kWho, "the edges' faces run past the end");
    d.edgeFaces.resize(size_t(edges));
    for (auto& e : d.edgeFaces) e = {in.int32(), in.int32()};
    d.faceEdges.resize(size_t(faces));
    for (auto& list : d.faceEdges)
        if (!readIndexList(in, list)) return false;
    d.faceValues.resize(size_t(faces));
    for (float& v : d.faceValues) v = in.float32();
    return !in.failed();
}

// Runs the index checks before build() sees the description. The loader passes its cursor, so a
// failure is reported through it; make() has none, and the line is printed instead. Null in both
// cases.
std::unique_ptr<enCollisionVolume> checkedHull(const enHullDescription& d, const char* which, enByteCursor* in) {
    char text[160];
    if (const char* wrong = d.check(text, sizeof text)) {
        if (in) in->fail(kWho, "%s: %s", which, wrong);
        else std::printf("%s: %s: %s\n", kWho, which, wrong);
        return nullptr;
    }
    return enCollisionVolume::build(d);
}
}  // namespace

std::unique_ptr<enEntityCollision> enEntityCollision::load(enByteCursor& in) {
    auto collision = std::make_unique<enEntityCollision>();
    auto sphere = std::make_unique<enCollisionSphere>();
    std::shared_ptr<enPointSet> centre = readPointSet(in);
    sphere->radius = in.float32();
    // readPointSet returns null on a bad count, so centre has to be tested before it is
    // dereferenced below.
    if (!centre || in.failed()) return in.failTruncated(kWho), nullptr;
    char text[160];
    if (const char* wrong = checkPointSet(*centre, "sphere", text, sizeof text)) return in.fail(kWho, "%s", wrong), nullptr;
    // An empty point set passes checkPointSet, having no triangle to fail on, yet the sphere needs
    // a point to sit at.
    if (centre->pointCount() < 1) return in.fail(kWho, "the bounding sphere has no centre"), nullptr;
    sphere->part = std::make_shared<enShapePart>();
    sphere->part->add(centre);
    collision->m_sphere = std::move(sphere);

    enHullDescription second, first;
    if (!readHull(in, second)) return in.failTruncated(kWho), nullptr;
    // Checked and built before the first hull is read: a bad second hull ends the load there, and
    // the half-filled collision is freed with its unique_ptr.
    if (!(collision->m_second = checkedHull(second, "second hull", &in))) return nullptr;
    if (!readHull(in, first)) return in.failTruncated(kWho), nullptr;
    if (!(collision->m_first = checkedHull(first, "first hull", &in))) return nullptr;
    return collision;
}

std::unique_ptr<enEntityCollision> enEntityCollision::make(const enHullDescription& first, const enHullDescription& second,
                                                           const float* sphereCentre, float sphereRadius) {
    auto collision = std::make_unique<enEntityCollision>();
    if (!(collision->m_first = checkedHull(first, "first hull", nullptr))) return nullptr;
    if (!(collision->m_second = checkedHull(second, "second hull", nullptr))) return nullptr;
    // One point and no triangles, the smallest set that can serve as the sphere's centre.
    auto centre = std::make_shared<enPointSet>(1, 0);
    centre->setPoint(0, sphereCentre[0], sphereCentre[1], sphereCentre[2]);
    centre->world = centre->local;
    collision->m_sphere = std::make_unique<enCollisionSphere>();
    collision->m_sphere->part = std::make_shared<enShapePart>();
    collision->m_sphere->part->add(centre);
    collision->m_sphere->radius = sphereRadius;
    return collision;
}

// A part the template lacks stays null in the copy. Owner, ids and entity keep their defaults, so
// they have to be set on the copy afterwards.
std::unique_ptr<enEntityCollision> enEntityCollision::copy() const {
    auto c = std::make_unique<enEntityCollision>();
    if (m_first) c->m_first = enCollisionVolume::copyOf(*m_first);
    if (m_second) c->m_second = enCollisionVolume::copyOf(*m_second);
    if (m_sphere) c->m_sphere = m_sphere->copy();
    return c;
}

// The same pointer goes into the collision and up to three parts. Change it through here, or the
// parts go on naming the former body.
void enEntityCollision::setOwner(enRigidBody* body) {
    owner = body;
    if (m_first) m_first->owner = body;
    if (m_second) m_second->owner = body;
    if (m_sphere) m_sphere->owner = body;
}

void enEntityCollision::setOwnerId(int32_t id) {
    ownerId = id;
    if (m_first) m_first->ownerId = id;
    if (m_second) m_second->ownerId = id;
    if (m_sphere) m_sphere->ownerId = id;
}

void enEntityCollision::setChanged() {
    if (m_first) m_first->changed = 1;
    if (m_second) m_second->changed = 1;
    if (m_sphere) m_sphere->changed = 1;
}

// The sphere is asked first, and a miss there skips the hull test. A missing sphere or first
// volume counts as outside.
bool enEntityCollision::containsPoint(const float* point) {
    return m_sphere && m_first && m_sphere->containsPoint(point) && m_first->containsPoint(point);
}

// Without a sphere the record is left as it came, its hit flag included.
void enEntityCollision::segmentTest(enSegmentQuery& record) {
    if (!m_sphere) return;
    m_sphere->segmentTest(record);
    // The hit flag written by the sphere decides whether the hull is tested. Without a second
    // volume the sphere's result stands.
    if (record.hit && m_second) m_second->segmentTest(record);
}
