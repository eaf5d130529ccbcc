// anmGenGlare: the lens glare's one-image banks and their textures: the sun's glow, its star of rays and the
// three flare shapes, white with the shape in the alpha, each picture 32 units square about the pen.
#include <algorithm>
#include <cmath>

#include "engine/model/enTextureStreamFormat.h"
#include "tools/animgen/anmGenParts.h"

namespace {
constexpr int32_t kSize = 64;  // texels a side

texGenStream shape(float (*alpha)(float r, float angle)) {
    texGenImage im;
    im.width = im.height = kSize;
    im.pixels.resize(size_t(kSize) * size_t(kSize));
    for (int32_t y = 0; y < kSize; ++y)
        for (int32_t x = 0; x < kSize; ++x) {
            // From the centre, 1 at the picture's edge.
            const float dx = (float(x) + 0.5f) / float(kSize) * 2.0f - 1.0f, dy = (float(y) + 0.5f) / float(kSize) * 2.0f - 1.0f;
            const float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx)), 0.0f, 1.0f);
            im.pixels[size_t(y) * size_t(kSize) + size_t(x)] = (uint32_t(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    texGenStream s;
    s.kind = enTextureStreamFormat::kTexture;
    s.images = {im};
    return s;
}

float glow(float r, float) { return r < 1.0f ? (1.0f - r) * (1.0f - r) * 1.2f : 0.0f; }
float rays(float r, float angle) {
    // Six thin spokes fading outward, over a faint core.
    const float spoke = std::fabs(std::sin(3.0f * angle));
    const float along = std::max(0.0f, 1.0f - r);
    return std::pow(1.0f - spoke, 12.0f) * along + 0.3f * std::max(0.0f, 1.0f - 3.0f * r);
}
float ring(float r, float) { return std::max(0.0f, 1.0f - std::fabs(r - 0.75f) * 8.0f) * 0.8f + (r < 0.75f ? 0.1f : 0.0f); }
float disc(float r, float) { return r < 1.0f ? 0.5f * (1.0f - r * r) : 0.0f; }
float spot(float r, float) { return r < 0.6f ? 0.7f : std::max(0.0f, 0.7f - (r - 0.6f) * 5.0f); }

anmBankDesc centred(const std::string& texture) {
    anmBankDesc d;
    d.codes = {{0, 0}};
    anmBankPart p;
    p.rect[0] = -16, p.rect[1] = -16, p.rect[2] = 16, p.rect[3] = 16;
    p.texture = texture;
    d.pictures = {{p}};
    return d;
}
}  // namespace

void anmGenGlareBanks(const std::function<void(const std::string&, const anmBankDesc&)>& bank,
                      const std::function<void(const std::string&, const texGenStream&)>& texture) {
    const struct {
        const char* name;
        float (*alpha)(float, float);
    } banks[] = {{"Glow-128", glow}, {"StarRays-128", rays}, {"flare1", ring}, {"flare2", disc}, {"flare3", spot}};
    for (const auto& b : banks) {
        const std::string tex = std::string(b.name) + "_tex";
        texture("misc/flare/" + tex, shape(b.alpha));
        bank(std::string("misc/flare/") + b.name, centred(tex));
    }
}
