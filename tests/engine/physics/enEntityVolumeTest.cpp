// The cylinder volume that follows an entity, and the collision set that the collision chunks fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enByteCursor.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enEntityVolume.h"
#include "engine/physics/enSegmentQuery.h"
#include "tests/support/collisionChunks.h"
#include "tests/support/collisionFixtures.h"

namespace {
// Creates an entity that a volume can find by name; no further registration is needed. The caller
// does not delete it: clearing the egg manager destroys it. The matrix keeps the axis in row 0 and
// the position in row 3, while rows 1 and 2 stay those of the identity, so use it only where the
// axis and position matter.
enEgg* entityAt(const char* name, const enVector3& position, const enVector3& axis) {
    enEgg* egg = new enEgg();
    egg->setName(enName(name));
    enMatrix44& m = egg->part3d()->transform;
    m = enMatrix44::identity();
    m.m[0][0] = axis.x;
    m.m[0][1] = axis.y;
    m.m[0][2] = axis.z;
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return egg;
}
}  // namespace

TEST(enEntityVolume, FollowsItsEntityAndTestsPoints) {
    // The manager is a shared singleton, so an entity left by another test could otherwise answer
    // to the same name.
    enEggManager::instance().clear();
    entityAt("Drum1", {1, 2, 3}, {1, 0, 0});
    enEntityVolume drum;
    drum.entityName = enName("Drum1");
    drum.update();
    const struct {
        const char* shows;
        enVector3 p;
        bool inside;
    } cases[] = {
        {"the centre", {1, 2, 3}, true},
        {"on an end plane", {1.1f, 2, 3}, false},
        {"0.15 along the axis, beyond the end at 0.1", {1.15f, 2, 3}, false},
        {"0.35 across the axis", {1, 2.35f, 3}, true},
        {"0.45 across, beyond the radius", {1, 2, 3.45f}, false},
    };
    // Passes the address of x as an array of three floats, which relies on x, y and z lying next
    // to each other. The default volume ends 0.1 from the centre along the axis, and a point
    // exactly on an end plane counts as outside.
    for (const auto& c : cases) EXPECT_EQ(drum.containsPoint(&c.p.x), c.inside) << c.shows;
    EXPECT_FLOAT_EQ(drum.endPlane2.a, 1.0f) << "both end planes point out of the cylinder";
    EXPECT_FLOAT_EQ(drum.endPlane1.a, -1.0f);

    enEntityVolume pipe;
    pipe.length = 3;
    pipe.radius = 0.5f;
    pipe.entityName = enName("Drum1");
    pipe.update();
    // One unit along the axis from the centre: inside the end planes even at half the length, 1.5,
    // but beyond the radius of 0.5.
    const float onAxis[3] = {2, 2, 3};
    EXPECT_FALSE(pipe.containsPoint(onAxis)) << "the sphere of the radius about the centre cuts a long volume";

    enSegmentQuery q;
    // Set beforehand, so the check fails unless segmentTest itself clears the flag.
    q.hit = 1;
    drum.segmentTest(q);
    EXPECT_FALSE(q.hit) << "segments never hit a cylinder";

    // Once its entity is destroyed the volume asks the name again, and keeps its place while none answers.
    enEggManager::instance().clear();
    // The flag is raised by hand before each repeated update, to make the volume look at its
    // entity again.
    drum.changed = 1;
    drum.update();
    EXPECT_FLOAT_EQ(drum.centre[0], 1.0f);
    entityAt("Drum1", {5, 0, 0}, {0, 0, 1});
    drum.changed = 1;
    drum.update();
    EXPECT_FLOAT_EQ(drum.centre[0], 5.0f);
    // The new entity's axis is z, so the second end lies at 0 + 0.1 along z. The volume has taken
    // over the direction as well as the position.
    EXPECT_FLOAT_EQ(drum.endCentre2[2], 0.1f);
    enEntityVolume copy;
    copy.copyFrom(drum);
    // A copy takes the dimensions but not the name, so it follows no entity until it is given one.
    EXPECT_EQ(copy.entityName, enName());
    EXPECT_FLOAT_EQ(copy.radius, drum.radius);
    enEggManager::instance().clear();
}

TEST(enCollisionSet, CollisionChunksFillTheirMembers) {
    enCollisionSet set;
    sfTest::ChunkBytes volume;
    // Chunk 102 holds the radius first and the length second.
    volume.f32(0.6f);
    volume.f32(0.3f);
    enByteCursor v(volume.bytes.data(), volume.bytes.size(), "drum.dx");
    ASSERT_TRUE(set.readChunk(102, v));
    ASSERT_TRUE(set.entityVolume);
    EXPECT_FLOAT_EQ(set.entityVolume->radius, 0.6f);
    EXPECT_FLOAT_EQ(set.entityVolume->length, 0.3f);
    // Must come before the other chunks are read, because they fill the same set.
    EXPECT_FALSE(set.nodeTree || set.indexTree || set.entityCollision) << "the other members stay empty";

    sfTest::ChunkBytes table;
    // The leading 3 is the number of entries and is not stored in the table.
    for (int32_t x : {3, 7, 8, 9}) table.i32(x);
    enByteCursor t(table.bytes.data(), table.bytes.size(), "drum.dx");
    ASSERT_TRUE(set.readChunk(1, t));
    EXPECT_EQ(set.indexTable, (std::vector<int32_t>{7, 8, 9}));

    sfTest::ChunkBytes aux;
    aux.f32(1.5f);
    // One float and 19 integers make 80 bytes, so the number of lists sits at offset 80. The bad
    // case further down depends on that offset.
    for (int i = 0; i < 3 * 6 + 1; ++i) aux.i32(i);
    aux.i32(1);  // one list
    aux.i32(1);  // of one triple
    for (int32_t x : {4, 5, 6}) aux.i32(x);
    enByteCursor a(aux.bytes.data(), aux.bytes.size(), "drum.dx");
    ASSERT_TRUE(set.readChunk(2, a));
    ASSERT_EQ(set.auxRecord->lists.size(), 1u);
    EXPECT_EQ(set.auxRecord->lists[0][0][2], 6);
    // Nothing may be left over; a wrong size for the fixed part would show here.
    EXPECT_EQ(a.remaining(), 0u);

    const struct {
        const char* shows;
        int32_t id;
        std::vector<uint8_t> bytes;
    } bad[] = {
        {"a volume cut short", 102, {0, 0, 0x80, 0x3F}},
        {"an index table longer than the bytes left", 1, {9, 0, 0, 0, 1, 0, 0, 0}},
        {"an auxiliary list longer than the bytes left", 2, std::vector<uint8_t>(84, 0)},
    };
    for (const auto& c : bad) {
        std::vector<uint8_t> bytes = c.bytes;
        // The 84 zero bytes are the 80 fixed ones plus the count. Setting its low byte, which
        // comes first, announces five lists.
        if (c.id == 2) bytes[80] = 5;  // five lists announced, none there
        testing::internal::CaptureStdout();
        enByteCursor in(bytes.data(), bytes.size(), "drum.dx");
        // Tells the cursor which chunk it is in, so that the printed error can name the chunk and
        // its offset.
        in.beginChunk(c.id);
        // EXPECT and not ASSERT: leaving the test here would skip the call below that ends the
        // capture of the output.
        EXPECT_FALSE(set.readChunk(c.id, in)) << c.shows;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("drum.dx: chunk " + std::to_string(c.id) + " at offset"), std::string::npos) << c.shows << printed;
    }
}
