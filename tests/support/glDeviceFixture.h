// An off-screen OpenGL device for the tests that draw; they are skipped where no context can be made.
#pragma once
#include "platform/gfx/gl/gfxGlDevice.h"

#include <gtest/gtest.h>

#include <string>

/// A windowed `Size` by `Size` X8R8G8B8 back buffer with a D24S8 depth surface, hardware vertex processing.
template <uint32_t Size>
class GlDeviceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        system = new gfxGlSystem();
        gfxPresentParams p;
        p.backBufferWidth = p.backBufferHeight = Size;
        p.backBufferFormat = GFX_FMT_X8R8G8B8;
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = GFX_FMT_D24S8;
        ASSERT_EQ(system->createDevice(0, GFX_DEVTYPE_HAL, 0, GFX_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), GFX_OK);
    }
    void TearDown() override {
        if (device) device->release();
        if (system) system->release();
    }

    gfxGlSystem* system = nullptr;
    gfxDevice* device = nullptr;
};
