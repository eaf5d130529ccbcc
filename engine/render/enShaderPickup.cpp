// The pick-up passes: their states, glow timing and programs.
#include "engine/render/enShaderPickup.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "engine/model/enModelInstance.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderSupport.h"

#include <algorithm>
#include <cmath>

namespace {

// The texture moved by the fractional parts of c1.x (a jitter along u) and c1.y (a scroll along v).
const char* const kW4 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 8);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = vec4(1.0);\n"
    "    vTex0 = vec4(aTex0.xy + fract(vc[1].xy), 0.0, 1.0);\n"
    "}\n";
// The negated normal in view space as the colour (the hardware keeps colours within 0 to 1).
const char* const kW5 =
    "void main() {\n"
    "    vec4 p = gfxRows(vec4(aPosition.xyz, 1.0), 8);\n"
    "    gl_Position = gfxClip(p);\n"
    "    vFog = gfxFogFactor(p.z);\n"
    "    vDiffuse = clamp(vec4(-gfxRows(vec4(aNormal.xyz, 0.0), 4).xyz, 1.0), 0.0, 1.0);\n"
    "    vTex0 = vec4(aTex0.xy, 0.0, 1.0);\n"
    "}\n";
const char* const kS3 =
    "in vec4 vTex0;\nuniform sampler2D s0;\n"
    "void main() { gfxColour = texture(s0, vTex0.xy); }\n";
// pc[2] is the glow switch from beginDraw: 1 leaves the texture as it is, 0 clears colour and
// alpha, and the alpha test then drops the pixel.
const char* const kS4 =
    "in vec4 vTex0;\nuniform sampler2D s0;\n"
    "void main() { gfxColour = texture(s0, vTex0.xy) * pc[2]; }\n";
// Strongest where the surface turns away from the camera: the blue of the negated view normal.
const char* const kS5 =
    "in vec4 vDiffuse;\nin vec4 vTex0;\nuniform sampler2D s0;\n"
    "void main() { gfxColour = vec4(texture(s0, vTex0.xy).rgb, clamp(2.0 * (1.0 - vDiffuse.b), 0.0, 1.0)); }\n";

constexpr uint8_t kSlots[1] = {0};

// Each pick-up type has an A pass for its surface and a B pass for its blinking glow.
enum class Kind { UfoA, BonusA, UfoB, BonusB };

class PickupPass : public enShaderPass {
public:
    // Only BonusA shades by the normal, so it has its own vertex and pixel programs; both glow
    // passes share kW4 and kS4. The timer and the random source are references to members of the
    // shader type, which must outlive the pass.
    PickupPass(Kind kind, wsTimer& timer, enDrawRandom& random) : enShaderPass(1, kSlots), m_kind(kind), m_timer(timer), m_random(random) {
        setVertexProgram({gfxVertexShaderVersion(1, 1), kind == Kind::BonusA ? kW5 : kW4});
        const char* pixel = kind == Kind::UfoA ? kS3 : kind == Kind::BonusA ? kS5 : kS4;
        setPixelProgram({gfxPixelShaderVersion(1, 1), pixel});
        m_ufoGlow = enResourceRef::fromPath("bonus/lighting500");
        const char* const table[4] = {"bonus/lighting20", "bonus/lighting100", "bonus/lighting150", "bonus/lighting200"};
        for (int i = 0; i < 4; ++i) m_bonusGlow[i] = enResourceRef::fromPath(table[i]);
    }
    const gfxVertexElement* vertexDeclaration() const override {
        // kW5 reads the normal, so BonusA needs a declaration that has one; kW4 needs only
        // position and texture coordinates.
        return m_kind == Kind::BonusA ? kPositionNormalUvDeclaration : kPositionUvDeclaration;
    }
    void applyStates(enPassContext& c) override {
        enRenderStateCache& rs = c.state->renderStates();
        enTextureStageCache& ts = c.state->stageStates();
        enSamplerStateCache& ss = c.state->samplers();
        const bool glow = m_kind == Kind::UfoB || m_kind == Kind::BonusB;
        rs.set(GFX_RS_ZWRITEENABLE, 0);
        rs.set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
        rs.set(GFX_RS_ALPHABLENDENABLE, 1);
        rs.set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
        rs.set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
        rs.set(GFX_RS_ALPHATESTENABLE, 1);
        rs.set(GFX_RS_ALPHAFUNC, GFX_CMP_GREATER);
        // With a reference of 0 only fully transparent pixels are dropped, which includes the
        // whole glow while it is switched off.
        rs.set(GFX_RS_ALPHAREF, 0);
        const uint32_t op = glow ? GFX_TOP_ADD : GFX_TOP_MODULATE;
        ts.set(0, GFX_TSS_COLORARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_COLORARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_COLOROP, op);
        ts.set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
        ts.set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
        ts.set(0, GFX_TSS_ALPHAOP, op);
        ts.set(0, GFX_TSS_TEXCOORDINDEX, 0);
        ts.set(1, GFX_TSS_COLOROP, GFX_TOP_DISABLE);
        ts.set(1, GFX_TSS_ALPHAOP, GFX_TOP_DISABLE);
        ss.set(0, GFX_SAMP_ADDRESSU, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_ADDRESSV, GFX_TADDRESS_WRAP);
        ss.set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
        ss.set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_LINEAR);
        if (m_kind != Kind::BonusA) rs.set(GFX_RS_COLORWRITEENABLE, 15);
    }
    void beginDraw(enPassContext& c) override {
        enDeviceState& s = *c.state;
        const double t = m_timer.elapsedSeconds();
        // Both vertex programs read this matrix from constant 8 onwards.
        enSetVertexMatrix(s, 8, enWorldViewProjection(s));
        switch (m_kind) {
        case Kind::UfoA:
            enSetVertexMatrix(s, 4, enWorldView(s));
            // The jitter is a random step of 1/256 from 0 up to 255/256. The second value falls
            // with time and the program keeps its fraction: at 2.25 seconds, 1 - 2.25 = -1.25
            // scrolls v by 0.75.
            enSetVertexVector(s, 1, float(m_random.next()) / 256.0f, float(1.0 - t), 1.0f, 0.0f);
            break;
        // kW5 turns the normal into view space with the rows at constant 4.
        case Kind::BonusA: enSetVertexMatrix(s, 4, enWorldView(s)); break;
        case Kind::UfoB:
        case Kind::BonusB: {
            // The phase shifts each pick-up's clock, so that neighbours with different numbers do
            // not blink together.
            const uint32_t h = enPickupPhase(c.owner);
            const bool ufo = m_kind == Kind::UfoB;
            const bool on = enPickupGlowOn(t, h, ufo ? 4.0 : 3.0);
            const float k = on ? 1.0f : 0.0f;
            enSetPixelVector(s, 2, k, k, k, k);
            // Replaces the texture that passBegin bound to stage 0. For a bonus the image steps on
            // every 3 seconds, exactly when its glow of period 3 comes on, so the change is not
            // seen in the middle of a flash.
            s.textures().set(0, enBoundTexture(ufo ? m_ufoGlow : m_bonusGlow[enBonusGlowIndex(t, h)]));
            // The same shift as in enPickupGlowOn, at most 10 seconds for phase 255, so scroll and
            // blinking follow one clock.
            const double a = t + double(h) * 10.0 / 255.0;
            enSetVertexVector(s, 1, float(m_random.next()) / 256.0f, float(a), 1.0f, 0.0f);
            break;
        }
        }
    }

private:
    Kind m_kind;
    wsTimer& m_timer;
    enDrawRandom& m_random;
    enResourceRef m_ufoGlow, m_bonusGlow[4];
};

}  // namespace

uint32_t enPickupPhase(const enModelInstance* owner) {
    // The instance's further word is its number of its own.
    const uint32_t n = owner ? uint32_t(owner->furtherWord) : 0;
    // All four bytes are folded into one by exclusive or, so numbers that differ only in a higher
    // byte still get different phases: 0x12345678 gives 0x78 ^ 0x56 ^ 0x34 ^ 0x12 = 0x08. A null
    // owner gives phase 0.
    return (n ^ (n >> 8) ^ (n >> 16) ^ (n >> 24)) & 0xFF;
}

// The glow is on for 0.9 seconds of each period, beginning at 0.5 on the shifted clock. Phase 51
// adds 2 seconds, so with period 3 a time of 1.0 leaves 2.5 (off) and 1.6 leaves 0.1 (on). Before
// 0.5 the remainder is negative, which counts as on.
bool enPickupGlowOn(double seconds, uint32_t phase, double period) {
    const double a = seconds + double(phase) * 10.0 / 255.0;
    return std::fmod(a - 0.5, period) < 0.9;
}

// Four images of 3 seconds each make a cycle of 12: a shifted time of 7 gives 6.5 / 3 = 2.17 and
// so image 2. The slightly negative values before 0.5 truncate to 0.
int32_t enBonusGlowIndex(double seconds, uint32_t phase) {
    const double a = seconds + double(phase) * 10.0 / 255.0;
    const double r = std::fmod((a - 0.5) / 3.0, 4.0);
    // Converting a NaN or an infinity to an integer is undefined, so such a time falls back to the
    // first image.
    if (!std::isfinite(r)) return 0;
    return std::clamp(int32_t(std::trunc(r)), 0, 3);
}

// The state must never be 0, since 0 would repeat for ever; from a start within 1 to 2147483646 it
// stays in that range. A state of 1 becomes 48271, or 0xBC8F, and returns 0x8F = 143.
uint32_t enDrawRandom::next() {
    // The minimal standard generator of multiplier 48271, in 64 bits so nothing overflows.
    m_state = uint32_t((uint64_t(m_state) * 48271u) % 2147483647u);
    return m_state & 0xFF;
}

// Both passes share this type's clock and random source, so each draw of either one moves the
// jitter sequence on for the other.
enShaderUfo::enShaderUfo() {
    addPass(new PickupPass(Kind::UfoA, m_timer, m_random));
    addPass(new PickupPass(Kind::UfoB, m_timer, m_random));
}

// The surface pass takes index 0 and the glow index 1. Only the glow pass draws random numbers
// here.
enShaderBonus::enShaderBonus() {
    addPass(new PickupPass(Kind::BonusA, m_timer, m_random));
    addPass(new PickupPass(Kind::BonusB, m_timer, m_random));
}
