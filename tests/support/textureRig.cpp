// The texture rig: the recording system installed through the system factory, the data folder
// and the options set before the manager is used.
#include "tests/support/textureRig.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/model/enTextureAnimationClock.h"
#include "engine/render/enResourceServices.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "tests/support/gfxTestAdapters.h"

#include <fstream>

namespace sfTest {

namespace {
// The factory lambda captures nothing, so it reaches the adapter and reports the system it made
// through these two globals.
gfxRecordingSystem* g_system = nullptr;
gfxFakeAdapter g_adapter;
}  // namespace

std::vector<uint32_t> allTextureFormats() {
    return {GFX_FMT_A8R8G8B8, GFX_FMT_X8R8G8B8, GFX_FMT_R8G8B8, GFX_FMT_R5G6B5, GFX_FMT_X1R5G5B5, GFX_FMT_A1R5G5B5,
            GFX_FMT_A4R4G4B4, GFX_FMT_X4R4G4B4, GFX_FMT_V8U8, GFX_FMT_V16U16, GFX_FMT_Q8W8V8U8};
}

std::vector<uint32_t> commonDepthFormats() { return {GFX_FMT_D16, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D32}; }

// Starts from cleared global state, then installs the platform, paths and factory before the
// render system is first asked for. A device that fails to start does not stop construction; the
// outcome is kept in m_started.
TextureRig::TextureRig(std::vector<uint32_t> textureFormats, std::vector<uint32_t> depthFormats, int depth, int quality) {
    wsPlatform::install(&platform);
    enBroker::instance().clear();
    enEggManager::instance().clear();
    m_folder.write("data/pc/scenes/.keep", "");
    m_paths = std::make_unique<enPathManager>(m_folder.path().c_str());
    enPathManager::setInstance(m_paths.get());
    g_adapter = testAdapter("Texture adapter");
    g_adapter.textureFormats = std::move(textureFormats);
    g_adapter.depthFormats = std::move(depthFormats);
    gfxSetSystemFactory([]() -> gfxSystem* {
        g_system = new gfxRecordingSystem({g_adapter});
        return g_system;
    });
    // g_system is read straight after this, so this call has to be the one that runs the factory.
    // A render system still alive from earlier would leave the pointer null.
    enRenderSystem& rs = enRenderSystem::instance();
    m_system = g_system;
    rs.displayModes->setFullscreen(false);
    rs.displayModes->setResolution(640, 480, 0);
    rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
    m_started = rs.startDevice(WS_NO_WINDOW);
    setDepth(depth);
    setQuality(quality);
    m_textures = std::make_unique<enTextureManager>(&m_log);
    // The services get a bare pointer while the rig keeps ownership, so the destructor has to
    // withdraw it before the manager is deleted.
    enResourceServices::instance().setTextures(m_textures.get());
    enTextureAnimationClock::instance().restart();
    // Comes last so that a test's log begins empty, without the entries made during the setup.
    log().clear();
}

// Textures go before the device they were made on: the manager is withdrawn, gives up its device
// objects and is deleted, and only then is the render system destroyed. The paths are uninstalled
// while m_paths still holds them.
TextureRig::~TextureRig() {
    enResourceServices::instance().setTextures(nullptr);
    if (m_textures) m_textures->releaseDeviceObjects();
    m_textures.reset();
    enRenderSystem::destroy();
    gfxSetSystemFactory(nullptr);
    g_system = nullptr;
    enPathManager::setInstance(nullptr);
    enEggManager::instance().clear();
    enBroker::instance().clear();
    wsPlatform::install(nullptr);
}

// Changes only the option; textures already loaded are not touched here.
void TextureRig::setDepth(int depth) { enRenderSystem::instance().displayModes->options().textureDepth = depth; }
void TextureRig::setQuality(int quality) { enRenderSystem::instance().displayModes->options().textureQuality = quality; }

// The name may hold folders with either slash: "props\box" with "dds" lands in
// data/all/graphics/props/box.dds.
void TextureRig::writeFile(const std::string& name, const char* extension, const std::vector<uint8_t>& bytes) {
    std::string relative = "data/all/graphics/" + name + "." + extension;
    for (char& c : relative)
        if (c == '\\') c = '/';
    m_folder.write(relative, std::string(bytes.begin(), bytes.end()));
}

// The image is square, so side 4 gives 16 equal pixels. A negative side would turn into a huge
// size_t count.
texGenImage solidImage(int32_t side, uint32_t colour, int32_t flags) {
    texGenImage im;
    im.flags = flags;
    im.width = im.height = side;
    im.pixels.assign(size_t(side) * size_t(side), colour);
    return im;
}

// Each level halves the side but never drops below 1, so side 4 with five levels gives 4, 2, 1, 1,
// 1. Zero levels give an empty stream.
texGenStream solidChain(int32_t side, int levels, uint32_t colour) {
    texGenStream s;
    for (int i = 0; i < levels; ++i) s.images.push_back(solidImage(std::max(1, side >> i), colour));
    return s;
}

}  // namespace sfTest
