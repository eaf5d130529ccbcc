// Buffers on the recording device: handles, the block pools' shared buffers and size classes, the
// dynamic buffers' DISCARD and NOOVERWRITE locks, vertex layouts, and pass validation.
#include "components/layerws1/wsdx9/wsdxdevice/enBufferBlockPool.h"
#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicVertexBuffer.h"
#include "components/layerws1/wsdx9/wsdxdevice/enFvfLayout.h"
#include "components/layerws1/wsdx9/wsdxdevice/enPassValidation.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gfxTestAdapters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Lines = std::vector<std::string>;

// Gives each test a new system and device, so resource names in the log start again at vb1, ib1
// and tex1. The log is cleared after the device is made, which leaves just the calls of the test
// itself.
class enBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxFakeAdapter a = testAdapter();
        a.caps.pixelShaderVersion = gfxPixelShaderVersion(1, 4);
        system = new gfxRecordingSystem({a});
        gfxPresentParams p;
        p.windowed = true;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), GFX_OK);
        log().clear();
    }
    void TearDown() override {
        // TearDown also runs after a fatal failure in SetUp, when device may still be null. The
        // device is released before the system that created it.
        if (device) device->release();
        system->release();
    }
    gfxRecordLog& log() { return *system->log(); }

    gfxRecordingSystem* system = nullptr;
    gfxDevice* device = nullptr;
};

// The expected class is the base-2 logarithm of the size, rounded up, minus one, and held within 0
// to 15. Class 2 thus takes 5 to 8 bytes and 9 starts class 3; from 32769 upwards everything falls
// into class 15.
TEST(enBufferBlockPoolSizeClassTest, ClassesOfByteCounts) {
    const std::pair<uint32_t, int> cases[] = {{0, 0},     {1, 0},     {2, 0},      {3, 1},      {4, 1},         {5, 2},
                                              {8, 2},     {9, 3},     {1024, 9},   {1025, 10},  {32768, 14},    {32769, 15},
                                              {65535, 15}, {65536, 15}, {1000000, 15}, {0xFFFFFFFFu, 15}};
    for (auto [bytes, cls] : cases) EXPECT_EQ(enBufferBlockPool::sizeClassOf(bytes), cls) << bytes;
}

TEST_F(enBufferTest, VertexRangesShareOneMegabyteBuffersAndStartOnWholeElements) {
    enBufferBlockPool pool(device, 0);
    // The counters are static and shared between pools, so the test compares against these
    // starting values and not against fixed numbers.
    const int blocks = enBufferBlockPool::blockCount(), buffers = enBufferBlockPool::bufferCount();
    testing::internal::CaptureStdout();
    enBufferBlock* a = pool.allocate(32, 100, 0x5, false);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(a, nullptr);
    // One allocation adds two blocks: the range of 32 * 100 = 3200 bytes and the free remainder of
    // 1,045,376 bytes behind it.
    EXPECT_EQ(out, "e=" + std::to_string(blocks + 2) + ", b=" + std::to_string(buffers + 1) + "\n");
    EXPECT_EQ(log().matching("CREATE"), Lines{"CREATE vb1 1048576 usage 0x8 pool 1"});
    EXPECT_EQ(a->offset, 0u);
    EXPECT_EQ(a->size, 3200u);

    testing::internal::CaptureStdout();
    enBufferBlock* b = pool.allocate(32, 100, 0x5, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no new buffer, nothing printed
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->vertexBuffer, a->vertexBuffer);
    // The first range ends at 3200, already a multiple of 32, so the second starts there without
    // padding.
    EXPECT_EQ(b->firstElementOffset, 3200u);
    EXPECT_EQ(log().matching("CREATE").size(), 1u);

    // Free space is only shared by ranges of the same element size and usage kind.
    testing::internal::CaptureStdout();
    enBufferBlock* c = pool.allocate(12, 10, 0x5, false);
    enBufferBlock* other = pool.allocate(32, 10, 0x1, false);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(c && other);
    EXPECT_NE(c->vertexBuffer, a->vertexBuffer);
    EXPECT_EQ(c->offset, 0u);
    EXPECT_NE(other->vertexBuffer, a->vertexBuffer);
    EXPECT_EQ(log().matching("CREATE").size(), 3u);

    // A freed range is merged with its free neighbours and taken again from its class.
    pool.free(a);
    // 32 * 50 = 1600 bytes come out of the 3200 just freed at the front, although the large free
    // tail of the buffer would fit as well. The freed range is split, and upper leads to the half
    // left over.
    enBufferBlock* again = pool.allocate(32, 50, 0x5, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->offset, 0u);
    EXPECT_EQ(again->vertexBuffer, b->vertexBuffer);
    EXPECT_EQ(again->upper->size, 1600u);  // the rest of the freed range, before the second one

    // Freeing every range of a buffer releases it.
    const int before = enBufferBlockPool::bufferCount();
    pool.free(b);
    // The buffer stays because the range called again still lies in it.
    EXPECT_EQ(enBufferBlockPool::bufferCount(), before);
    pool.free(again);
    EXPECT_EQ(enBufferBlockPool::bufferCount(), before - 1);
    pool.free(c);
    pool.free(other);
    EXPECT_EQ(enBufferBlockPool::bufferCount(), buffers);
    EXPECT_EQ(enBufferBlockPool::blockCount(), blocks);
    // A count of zero gives null. It comes after the counter checks, which therefore cover just
    // the ranges freed above.
    EXPECT_EQ(pool.allocate(32, 0, 0x5, false), nullptr);
}

TEST_F(enBufferTest, DedicatedAndLargeRangesGetBuffersOfTheirOwnSize) {
    enBufferBlockPool vertices(device, 0), indices(device, 1);
    testing::internal::CaptureStdout();
    enBufferBlock* shared = vertices.allocate(16, 10, 0x5, false);
    enBufferBlock* dedicated = vertices.allocate(16, 10, 0x5, true);
    // 1000 * 1100 = 1,100,000 bytes do not fit into a shared buffer of 1,048,576, so the range
    // gets a buffer of exactly its own size.
    enBufferBlock* large = vertices.allocate(1000, 1100, 0x5, false);
    // Shared index buffers are half as large, 524,288 bytes. The 600 bytes here fit into one; the
    // 200,000 indices of 4 bytes below need 800,000 and get their own. The element size also
    // selects the format: 101 for 2 bytes, 102 for 4.
    enBufferBlock* index16 = indices.allocate(2, 300, 0x5, false);
    enBufferBlock* index32 = indices.allocate(4, 200000, 0x5, false);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(shared && dedicated && large && index16 && index32);
    EXPECT_NE(dedicated->vertexBuffer, shared->vertexBuffer);  // never reuses the free remainder
    EXPECT_EQ(dedicated->upper, nullptr);                      // and leaves none
    EXPECT_EQ(log().matching("CREATE"), (Lines{"CREATE vb1 1048576 usage 0x8 pool 1", "CREATE vb2 160 usage 0x8 pool 1",
                                               "CREATE vb3 1100000 usage 0x8 pool 1",
                                               "CREATE ib1 524288 usage 0x8 pool 1 format 101",
                                               "CREATE ib2 800000 usage 0x8 pool 1 format 102"}));
    // Each block goes back to the pool that handed it out.
    for (enBufferBlock* b : {shared, dedicated, large}) vertices.free(b);
    for (enBufferBlock* b : {index16, index32}) indices.free(b);
}

TEST_F(enBufferTest, HandlesAreReusedLastFreedFirstAndNeverShared) {
    testing::internal::CaptureStdout();
    enBufferManager m(device, true);
    uint32_t h[6];
    for (int i = 0; i < 5; ++i) h[i] = m.allocVertexBuffer(24, 10, false, 0);
    h[5] = m.allocIndexBuffer(2, 30, false, 0);
    EXPECT_EQ(h[0], 1u);
    EXPECT_EQ(h[4], 5u);
    EXPECT_EQ(h[5], 6u);  // index handles come from the same numbers
    // Frees a number from the middle, which an index buffer then takes over. The vertex look-up of
    // 3 must stay null afterwards, or one handle would name two buffers.
    m.freeVertexBuffer(3);
    EXPECT_EQ(m.vertexBufferSlot(3), nullptr);
    EXPECT_EQ(m.allocIndexBuffer(4, 10, false, 0), 3u);
    EXPECT_EQ(m.indexBufferSlot(3)->elementSize, 4u);
    EXPECT_EQ(m.vertexBufferSlot(3), nullptr);
    // Freed in the order 3, 5, so the next two requests get 5 and then 3.
    m.freeIndexBuffer(3);
    m.freeVertexBuffer(5);
    EXPECT_EQ(m.allocVertexBuffer(24, 10, false, 0), 5u);
    EXPECT_EQ(m.allocVertexBuffer(24, 10, false, 0), 3u);
    const enBufferRecord* r = m.vertexBufferSlot(2);
    ASSERT_NE(r, nullptr);
    // Handle 2 is the second range of 24 * 10 = 240 bytes in the shared buffer, so it begins at
    // element 240 / 24 = 10.
    EXPECT_EQ(r->firstElement, 10u);
    EXPECT_EQ(r->count, 10u);
    // 0 serves as the failure answer, which is why handles start at 1.
    EXPECT_EQ(m.allocIndexBuffer(3, 10, false, 0), 0u);  // only 2 or 4
    // The capture is restarted so that the line count below covers the two bad frees and not the
    // buffers' creation messages.
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    m.freeVertexBuffer(99);
    m.freeIndexBuffer(0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);  // one line each, nothing changed
    EXPECT_NE(m.vertexBufferSlot(1), nullptr);
}

TEST_F(enBufferTest, OneSharedDynamicBufferPerUsageKind) {
    enBufferManager m(device, true);
    enDynamicVertexBuffer* a = m.dynamicVertexBuffer(0);
    EXPECT_EQ(m.dynamicVertexBuffer(0), a);
    EXPECT_EQ(a->size(), 720000u);
    // Bit 1 is hardware, 2 dynamic and 4 write-only. The readable kind drops 4 and gives 0x3; the
    // software kind drops 1 and gives 0x6. The static ranges elsewhere in these tests use 0x5,
    // without the dynamic bit.
    EXPECT_EQ(a->kind(), 0x7u);  // hardware, dynamic, write-only
    enDynamicVertexBuffer* readable = m.dynamicVertexBuffer(enBufferManager::kReadable);
    EXPECT_NE(readable, a);
    EXPECT_EQ(readable->kind(), 0x3u);
    EXPECT_EQ(m.dynamicVertexBuffer(enBufferManager::kSoftware)->kind(), 0x6u);
    // Usage 0x208 is dynamic (0x200) plus write-only (0x8), and 0x10 adds software processing.
    // Pool 0 is the default pool and pool 2 system memory.
    EXPECT_EQ(log().matching("CREATE"), (Lines{"CREATE vb1 720000 usage 0x208 pool 0", "CREATE vb2 720000 usage 0x200 pool 0",
                                               "CREATE vb3 720000 usage 0x218 pool 2"}));
    // Direct3D requires default-pool resources to be released before a device reset, so the
    // manager can drop its dynamic buffers and build them again on demand. Pointers fetched
    // earlier must not be used after this call.
    m.releaseDynamic();
    EXPECT_EQ(m.dynamicCount(), 0u);
    m.dynamicVertexBuffer(0);
    EXPECT_EQ(log().matching("CREATE").size(), 4u);  // made again on the next request

    enBufferManager software(device, false);
    EXPECT_EQ(software.dynamicVertexBuffer(0)->kind(), 0x6u);  // no hardware processing: software buffers
}

// The steps run in order on one buffer, each starting at the write offset the previous one left,
// so inserting or moving a row changes the expected values after it.
TEST_F(enBufferTest, DynamicVertexBufferAppendsWithNoOverwriteAndDiscardsWhenFull) {
    enDynamicVertexBuffer vb(device, 720000, 0x7);
    struct Step {
        const char* what;
        uint32_t stride, count;
        bool align;  // align(stride) first
        const char* lockLine;  // null: refused, no lock
        uint32_t start;
    };
    // Traced: two batches of 24,000 bytes end at 48,000. The 36-byte vertices start at 1334 * 36 =
    // 48,024 and end at 48,384. The refused request, 720,024 bytes, moves nothing. The next needs
    // 671,616 bytes and would end exactly at 720,000, which already counts as full, so it discards
    // and starts at 0. The following batch then begins at vertex 671,616 / 24 = 27,984.
    const Step steps[] = {
        {"first batch", 24, 1000, false, "LOCK vb1 0 24000 NOOVERWRITE", 0},
        {"next batch", 24, 1000, false, "LOCK vb1 24000 24000 NOOVERWRITE", 1000},
        {"another vertex size starts on a whole vertex", 36, 10, false, "LOCK vb1 48024 360 NOOVERWRITE", 1334},
        {"too large for the whole buffer", 24, 30001, false, nullptr, 0},
        {"exactly the rest discards", 24, (720000 - 48384) / 24, false, "LOCK vb1 0 671616 DISCARD", 0},
        {"after the wrap", 24, 10, false, "LOCK vb1 671616 240 NOOVERWRITE", 27984},
        {"align to the end makes the next lock discard", 20, 1, true, "LOCK vb1 0 20 DISCARD", 0},
    };
    for (const Step& s : steps) {
        log().clear();
        if (s.align) {
            // 671,856 bytes written: 2,005 more vertices of 24 bytes leave 24 bytes, and a whole
            // 25-byte vertex rounds the offset up to the end.
            uint32_t start = 0;
            // 671,856 + 2005 * 24 = 719,976, which is still below the capacity, so this lock
            // appends. The next multiple of 25 is 720,000, the end of the buffer.
            ASSERT_NE(vb.lock(24, 2005, start), nullptr);
            vb.unlock();
            vb.align(25);
            EXPECT_EQ(vb.writeOffset(), 0u);
            // Offset 0 alone is ambiguous: a new buffer also stands there, yet its first lock uses
            // NOOVERWRITE. This flag is what makes the next lock discard.
            EXPECT_TRUE(vb.wrapPending());
            log().clear();
        }
        // A value no step expects, so a lock that fails to write its start index is noticed.
        uint32_t start = 12345;
        void* p = vb.lock(s.stride, s.count, start);
        if (!s.lockLine) {
            EXPECT_EQ(p, nullptr) << s.what;
            EXPECT_TRUE(log().matching("LOCK").empty()) << s.what;
            // A refused lock holds nothing, so unlock is skipped.
            continue;
        }
        ASSERT_NE(p, nullptr) << s.what;
        EXPECT_EQ(log().matching("LOCK"), Lines{s.lockLine}) << s.what;
        EXPECT_EQ(start, s.start) << s.what;
        vb.unlock();
    }
}

TEST_F(enBufferTest, DynamicIndexBufferDiscardsOnWrapAndStaticKindsLockWhereAsked) {
    enDynamicIndexBuffer dynamic(device, 1000, 2, 0x7);
    ASSERT_EQ(dynamic.create(), GFX_OK);
    uint32_t start = 0;
    ASSERT_NE(dynamic.lock(600, start), nullptr);
    dynamic.unlock();
    ASSERT_NE(dynamic.lock(300, start), nullptr);
    dynamic.unlock();
    EXPECT_EQ(start, 600u);
    // Reaching the capacity exactly is enough to wrap, as with the vertex buffer. The start goes
    // back to 0 and the lock discards.
    ASSERT_NE(dynamic.lock(100, start), nullptr);  // 900 + 100 reaches the capacity
    dynamic.unlock();
    EXPECT_EQ(start, 0u);
    // One index more than the whole buffer is refused before the device is asked, so the log
    // expected below has no line for it.
    EXPECT_EQ(dynamic.lock(1001, start), nullptr);
    enDynamicIndexBuffer fixed(device, 100, 4, 0x5);
    ASSERT_EQ(fixed.create(), GFX_OK);
    // For a buffer without the dynamic bit, start is an input: the lock begins at 40 * 4 = 160
    // bytes, covers 10 * 4 = 40 and passes no flags.
    start = 40;
    ASSERT_NE(fixed.lock(10, start), nullptr);
    fixed.unlock();
    EXPECT_EQ(start, 40u);
    EXPECT_EQ(log().matching("LOCK"), (Lines{"LOCK ib1 0 1200 NOOVERWRITE", "LOCK ib1 1200 600 NOOVERWRITE", "LOCK ib1 0 200 DISCARD",
                                             "LOCK ib2 160 40 0"}));
    EXPECT_EQ(log().matching("CREATE"), (Lines{"CREATE ib1 2000 usage 0x208 pool 0 format 101", "CREATE ib2 400 usage 0x8 pool 1 format 102"}));
}

TEST(enFvfLayoutTest, OffsetsOfTheMembers) {
    enFvfLayout l;
    // Position takes 12 bytes, diffuse 4 and one pair of texture coordinates 8, which makes 24.
    // The same object is decoded repeatedly, so each successful call has to replace the earlier
    // offsets.
    ASSERT_TRUE(l.decode(GFX_FVF_XYZ | GFX_FVF_DIFFUSE | GFX_FVF_TEX1, false));
    EXPECT_EQ(l.diffuse, 12);
    EXPECT_EQ(l.texCoords[0], 16);
    EXPECT_EQ(l.vertexSize, 24u);
    ASSERT_TRUE(l.decode(GFX_FVF_XYZ | GFX_FVF_PSIZE | GFX_FVF_DIFFUSE, false));
    EXPECT_EQ(l.pointSize, 12);
    EXPECT_EQ(l.diffuse, 16);
    EXPECT_EQ(l.vertexSize, 20u);
    // The second argument adds the extra block: four floats of position and the texture pair fill
    // 24 bytes, and the block takes 24 more, up to 48.
    ASSERT_TRUE(l.decode(GFX_FVF_XYZRHW | GFX_FVF_TEX1, true));
    EXPECT_EQ(l.rhw, 12);
    EXPECT_EQ(l.texCoords[0], 16);
    EXPECT_EQ(l.extraBlock, 24);
    EXPECT_EQ(l.vertexSize, 48u);
    // The refused formats are a transformed position with a normal, nine texture coordinate sets
    // where the format allows eight, and a vertex without a position.
    EXPECT_FALSE(l.decode(GFX_FVF_XYZRHW | GFX_FVF_NORMAL, false));
    EXPECT_FALSE(l.decode(GFX_FVF_XYZ | (9u << GFX_FVF_TEXCOUNT_SHIFT), false));
    EXPECT_FALSE(l.decode(GFX_FVF_DIFFUSE, false));
}

// Reports shader versions without having shaders; a token of 0 means the pass uses none. Two
// stages let the test see the blank texture bound on stage 1.
class TestPass : public enPassBase {
public:
    TestPass(uint32_t vs, uint32_t ps) : m_vs(vs), m_ps(ps) {}
    uint32_t vertexShaderToken() const override { return m_vs; }
    uint32_t pixelShaderToken() const override { return m_ps; }
    int stageCount() const override { return 2; }
    void applyStates(enDeviceState& state) override { state.renderStates().set(GFX_RS_ALPHATESTENABLE, 1); }

private:
    uint32_t m_vs, m_ps;
};

class TestType : public enShaderTypeBase {
public:
    const char* name() const override { return "TestType"; }
};

TEST_F(enBufferTest, PassValidationAnswersByShaderModelThenByTheDevice) {
    enDeviceState state(device);
    gfxTexture* blank = nullptr;
    ASSERT_EQ(device->createTexture(1, 1, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &blank), GFX_OK);
    // The limits hold the major version in the high byte: vertex shaders up to 2.0, pixel shaders
    // up to 1.4. The second and third passes each exceed one of them.
    enPassValidation validation(state, 0x200, 0x104, blank);
    TestPass fine(gfxVertexShaderVersion(1, 1), gfxPixelShaderVersion(1, 4));
    TestPass needsPs2(0, gfxPixelShaderVersion(2, 0));
    TestPass needsVs3(gfxVertexShaderVersion(3, 0), 0);
    TestType type;
    type.passes = {&fine, &needsPs2, &needsVs3};
    enShaderRowBase row{enName("Chrome"), &type};

    log().clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(validation.validate(row));
    // The third pass would fail too, but the output is exactly one line: validation stops at the
    // first failure.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Shader (instance [Chrome], shader [TestType]) : pass 1 failed\n");
    EXPECT_EQ(log().matching("VALIDATE").size(), 1u);  // the first pass only: the second fails by its version
    EXPECT_TRUE(fine.validated);
    EXPECT_FALSE(needsPs2.validated);
    EXPECT_GE(log().find("TEX 1 tex1"), 0);  // the blank texture on each of the pass's stages

    type.passes = {&fine};
    log().clear();
    EXPECT_TRUE(validation.validate(row));
    EXPECT_TRUE(log().matching("VALIDATE").empty());  // validated once per pass object

    // Without shader tokens the version check cannot refuse this pass, so the failure has to come
    // from the device's forced answer. It is a new object because a pass already validated would
    // not be asked about again.
    TestPass refused(0, 0);
    type.passes = {&refused};
    static_cast<gfxNullDevice*>(device)->setValidateResult(GFX_ERR_UNSUPPORTED);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(validation.validate(row));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("pass 0 failed"), std::string::npos);
    static_cast<gfxNullDevice*>(device)->setValidateResult(GFX_OK);

    // With no passes, or no shader type at all, there is nothing that could fail, so the row
    // counts as valid.
    TestType empty;
    EXPECT_TRUE(validation.validate(enShaderRowBase{enName("Plain"), &empty}));
    EXPECT_TRUE(validation.validate(enShaderRowBase{enName("None"), nullptr}));
    blank->release();
}

}  // namespace
