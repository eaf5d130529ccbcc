// A texture manager over a started render system on the recording back-end, whose fake adapter
// offers the texture and depth formats a test names; texture files go to a data folder of the
// test's own, and the scripted platform's clock drives the animation clock.
#pragma once
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enTextureManager.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/tempFolder.h"
#include "tools/texgen/texGenStreamWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace sfTest {

/// The formats of the default texture rig: every colour format the candidate lists name, and
/// the common depth formats.
std::vector<uint32_t> allTextureFormats();
std::vector<uint32_t> commonDepthFormats();

class TextureRig {
public:
    /// Starts the render system (640 x 480 windowed) and makes the manager; "DirectX/Options/
    /// TextureDepth" and "TextureQuality" are taken from `depth` and `quality`.
    explicit TextureRig(std::vector<uint32_t> textureFormats = allTextureFormats(), std::vector<uint32_t> depthFormats = commonDepthFormats(),
                        int depth = 32, int quality = 2);
    ~TextureRig();
    TextureRig(const TextureRig&) = delete;
    TextureRig& operator=(const TextureRig&) = delete;

    bool started() const { return m_started; }
    enTextureManager& textures() { return *m_textures; }
    gfxRecordLog& log() { return *m_system->log(); }
    void setDepth(int depth);
    void setQuality(int quality);

    /// Writes `data/all/graphics/<name>.<extension>`, name with "\" or "/".
    void writeFile(const std::string& name, const char* extension, const std::vector<uint8_t>& bytes);
    void writeStream(const std::string& name, const texGenStream& stream) { writeFile(name, "dxt", texGenWriteStream(stream)); }

    wsScriptedPlatform platform;

private:
    TempFolder m_folder;
    std::unique_ptr<enPathManager> m_paths;
    enFile m_log;
    std::unique_ptr<enTextureManager> m_textures;
    gfxRecordingSystem* m_system = nullptr;
    bool m_started = false;
};

/// A square image block of one colour.
texGenImage solidImage(int32_t side, uint32_t colour, int32_t flags = 0);
/// A kind-1 stream of `levels` solid images halving from `side`.
texGenStream solidChain(int32_t side, int levels, uint32_t colour);

}  // namespace sfTest
