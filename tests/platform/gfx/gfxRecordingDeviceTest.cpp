// The recording back-end: one compact line per state set, lock, draw and target change, and the
// null device's checks of handles and ranges behind it.
#include "platform/gfx/recording/gfxRecordingDevice.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Runs the recording graphics system as a caller would and compares the text it gathers with the
// expected lines. One log, reached through the system, takes the lines for device creation as well
// as those for calls on the device and its buffers, so it must be read before the system is
// released. The first test makes resources, locks them, sets state and draws in one fixed order,
// then looks at the target and viewport left behind. The second goes through device creation
// alone, with the attempts that must fail.
TEST(gfxRecordingDeviceTest, LogsEveryCallInOrder) {
    gfxRecordingSystem* system = new gfxRecordingSystem();
    gfxPresentParams p;
    gfxDevice* device = nullptr;
    ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_MIXED_VERTEXPROCESSING, p, &device), GFX_OK);
    gfxVertexBuffer* vb = nullptr;
    gfxSurface* rt = nullptr;
    ASSERT_EQ(device->createVertexBuffer(96, GFX_USAGE_DYNAMIC, 0, GFX_POOL_DEFAULT, &vb), GFX_OK);
    ASSERT_EQ(device->createRenderTarget(64, 32, GFX_FMT_A8R8G8B8, 0, 0, true, &rt), GFX_OK);
    void* bytes = nullptr;
    vb->lock(0, 48, &bytes, GFX_LOCK_DISCARD);
    vb->unlock();
    // The buffer has 96 bytes and this range ends at 48 + 64 = 112, so the lock is refused, yet it
    // still leaves a line, marked FAILED.
    vb->lock(48, 64, &bytes, GFX_LOCK_NOOVERWRITE);  // past the end
    device->setRenderState(GFX_RS_ALPHABLENDENABLE, 1);
    device->setTextureStageState(0, GFX_TSS_COLOROP, GFX_TOP_MODULATE);
    device->setSamplerState(1, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    device->setRenderTarget(0, rt);
    device->setFVF(GFX_FVF_XYZ);
    // With a stride of 12 the 96 bytes hold 8 vertices, the limit against which both draws below
    // are checked.
    device->setStreamSource(0, vb, 0, 12);
    device->beginScene();
    device->clear(0, nullptr, GFX_CLEAR_TARGET, 0xFF112233, 1.0f, 0);
    EXPECT_EQ(device->drawPrimitive(GFX_PT_TRIANGLELIST, 0, 2), GFX_OK);
    // Two triangles from vertex 3 need vertices 3 to 8, one more than there is. The refused draw
    // is logged as DRAW 4 3 2 without a failure mark, so only the result tells it from a good one.
    EXPECT_EQ(device->drawPrimitive(GFX_PT_TRIANGLELIST, 3, 2), GFX_ERR_INVALIDCALL);  // 9 vertices of 8
    device->endScene();
    device->present();
    EXPECT_EQ(system->log()->lines,
              (Lines{"CREATEDEVICE 0 1 0x80 640x480 22 windowed OK", "CREATE vb1 96 usage 0x200 pool 0", "CREATE rt1 64x32 format 21",
                     "LOCK vb1 0 48 DISCARD", "UNLOCK vb1", "LOCK vb1 48 64 NOOVERWRITE FAILED", "RS 27 1", "TSS 0 1 4", "SS 1 6 2",
                     "RT 0 rt1", "FVF 0x2", "STREAM 0 vb1 0 12", "BEGINSCENE", "CLEAR 1 ff112233 1 0", "DRAW 4 0 2", "DRAW 4 3 2",
                     "ENDSCENE", "PRESENT"}));
    // The cleared target keeps the colour, as a lockable target does.
    gfxLockedRect lr;
    ASSERT_EQ(rt->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
    EXPECT_EQ(*static_cast<uint32_t*>(lr.bits), 0xFF112233u);
    rt->unlockRect();
    // Nothing here sets a viewport before this read, so the 64x32 size can only come from the
    // change of target; a width of 65 is then one pixel too many.
    gfxViewport vp;
    device->viewport(vp);
    EXPECT_EQ(vp, (gfxViewport{0, 0, 64, 32, 0.0f, 1.0f}));  // a new target 0 resets the viewport
    EXPECT_EQ(device->setViewport({0, 0, 65, 32, 0, 1}), GFX_ERR_INVALIDCALL);
    device->release();
    rt->release();
    vb->release();
    system->release();
}

TEST(gfxRecordingDeviceTest, RefusedBackBuffersAndCreationChecks) {
    gfxRecordingSystem* system = new gfxRecordingSystem();
    system->refuseBackBuffer(800, 600);
    gfxDevice* device = nullptr;
    struct Case {
        uint32_t width, height, behaviour;
        bool windowed;
        gfxResult result;
    };
    // INVALIDCALL answers a request that is malformed in itself, NOTAVAILABLE a well-formed one
    // whose size the adapter does not offer.
    const Case cases[] = {
        {800, 600, GFX_CREATE_HARDWARE_VERTEXPROCESSING, true, GFX_ERR_NOTAVAILABLE},
        {1024, 768, GFX_CREATE_HARDWARE_VERTEXPROCESSING, false, GFX_OK},
        {1280, 1024, GFX_CREATE_HARDWARE_VERTEXPROCESSING, false, GFX_ERR_NOTAVAILABLE},  // no such mode
        {640, 480, 0, true, GFX_ERR_INVALIDCALL},  // no vertex processing kind
        {640, 480, GFX_CREATE_HARDWARE_VERTEXPROCESSING | GFX_CREATE_SOFTWARE_VERTEXPROCESSING, true, GFX_ERR_INVALIDCALL},
        {100000, 480, GFX_CREATE_SOFTWARE_VERTEXPROCESSING, true, GFX_ERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        gfxPresentParams p;
        p.backBufferWidth = c.width;
        p.backBufferHeight = c.height;
        p.backBufferFormat = GFX_FMT_X8R8G8B8;
        p.windowed = c.windowed;
        EXPECT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, c.behaviour, p, &device), c.result) << c.width;
        if (device) device->release();
        // Cleared so that a later failing case cannot release the device of an earlier one again.
        device = nullptr;
    }
    gfxPresentParams p;
    EXPECT_EQ(system->createDevice(0, GFX_DEVTYPE_REF, 0, GFX_CREATE_SOFTWARE_VERTEXPROCESSING, p, &device),
              GFX_ERR_INVALIDCALL);  // the standard adapter has no reference device
    // Six table rows and the reference device attempt make seven.
    EXPECT_EQ(system->log()->matching("CREATEDEVICE").size(), 7u);  // every attempt, also the failed ones
    system->release();
}

}  // namespace
