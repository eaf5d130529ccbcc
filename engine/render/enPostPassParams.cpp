// The post-effects chain's programs and the program objects' coordinates and constants.
#include "engine/render/enPostPassParams.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "platform/window/wsPlatform.h"

#include <cmath>

namespace {

// Position in pixels of the target (vertex constant 34: 2 / width, 2 / height) with Direct3D's
// pixel centres on whole coordinates, colour through, each stage's coordinates times its scale
// (constants 32 and 33, two stages each).
const char* const kVertex =
    "void main() {\n"
    "    gl_Position = vec4((aPosition.xy + 0.5) * vc[34].xy - 1.0, -1.0, 1.0);\n"
    "    vDiffuse = aDiffuse;\n"
    "    vFog = 1.0;\n"
    "    vTex0 = vec4(aTex0.xy * vc[32].xy, 0.0, 1.0);\n"
    "    vTex1 = vec4(aTex1.xy * vc[32].zw, 0.0, 1.0);\n"
    "    vTex2 = vec4(aTex2.xy * vc[33].xy, 0.0, 1.0);\n"
    "    vTex3 = vec4(aTex3.xy * vc[33].zw, 0.0, 1.0);\n"
    "}\n";

// Shared declarations for the programs that read all four stages; kHeat declares only stage 0
// itself.
#define EN_POST_TAPS                                                  \
    "in vec4 vTex0;\nin vec4 vTex1;\nin vec4 vTex2;\nin vec4 vTex3;\n" \
    "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\nuniform sampler2D s3;\n"

// The mask's alpha scales both colour and alpha before they are multiplied together, so it counts
// twice in the colour. Frame colour 0.8 with alpha 1 under mask alpha 0.5 gives c = (0.4, 0.5),
// then 2 * 0.4 * 0.5 = 0.4.
const char* const kMaskMultiply = EN_POST_TAPS
    "void main() {\n"
    "    vec4 c = clamp(texture(s0, vTex0.xy) * texture(s1, vTex1.xy).a, 0.0, 1.0);\n"
    "    gfxColour = vec4(clamp(2.0 * c.rgb * c.a, 0.0, 1.0), c.a);\n"
    "}\n";
// The weight stays zero until frame alpha times mask blue passes 0.5, then climbs to 1: a product
// of 0.75 gives 0.5. Constant 0 scales the result before the final clamp.
const char* const kMaskExtract = EN_POST_TAPS
    "void main() {\n"
    "    vec4 t0 = texture(s0, vTex0.xy);\n"
    "    vec4 t1 = texture(s1, vTex1.xy);\n"
    "    float w = clamp(2.0 * (t0.a * t1.b - 0.5), 0.0, 1.0);\n"
    "    gfxColour = clamp(vec4(t0.rgb * t1.rgb * w, w) * pc[0], 0.0, 1.0);\n"
    "}\n";
const char* const kStreak = EN_POST_TAPS
    "void main() {\n"
    "    gfxColour = clamp(texture(s0, vTex0.xy) * pc[0] + texture(s1, vTex1.xy) * pc[1] +\n"
    "                      texture(s2, vTex2.xy) * pc[2] + texture(s3, vTex3.xy) * pc[3], 0.0, 1.0);\n"
    "}\n";
const char* const kAverage = EN_POST_TAPS
    "void main() {\n"
    "    vec4 s = texture(s0, vTex0.xy) + texture(s1, vTex1.xy) + texture(s2, vTex2.xy) + texture(s3, vTex3.xy);\n"
    "    gfxColour = clamp(s * pc[1].a, 0.0, 1.0);\n"
    "}\n";
// Alpha alone decides which tap wins, and its whole texel is kept, so colours are never mixed.
// Ties go to the lower stage.
const char* const kDilate = EN_POST_TAPS
    "void main() {\n"
    "    vec4 t0 = texture(s0, vTex0.xy), t1 = texture(s1, vTex1.xy);\n"
    "    vec4 t2 = texture(s2, vTex2.xy), t3 = texture(s3, vTex3.xy);\n"
    "    vec4 a = t0.a >= t1.a ? t0 : t1;\n"
    "    vec4 b = t2.a >= t3.a ? t2 : t3;\n"
    "    gfxColour = a.a >= b.a ? a : b;\n"
    "}\n";
// The offset is at most 0.001 of the coordinate range. 300 radians over the height make about 48
// waves, and 4 radians per second repeat the motion about every 1.6 seconds.
const char* const kHeat =
    "in vec4 vTex0;\n"
    "uniform sampler2D s0;\n"
    "void main() {\n"
    "    gfxColour = texture(s0, vec2(vTex0.x, vTex0.y + 0.001 * sin(4.0 * pc[0].x + 300.0 * vTex0.y)));\n"
    "}\n";

#undef EN_POST_TAPS

void setAll(enDeviceState& s, uint32_t reg, float v) {
    const float c[4] = {v, v, v, v};
    s.device()->setPixelShaderConstantF(reg, c, 1);
}

// Clearing the caller's pointer lets release run repeatedly, which create relies on.
template <class T>
void releaseProgram(T*& p) {
    if (p) p->release();
    p = nullptr;
}


}  // namespace

// ---- the pass record ----

enPostPass::enPostPass() {
    static const enResourceRef kProxy = enResourceRef::fromPath("_proxyFramebuffer_");
    static const enResourceRef kNone = enResourceRef::fromPath("_noRenderTarget");
    target = kProxy;
    depthTarget = kNone;
}

// Both corners move equally, so the sampled area slides without changing size. A stage outside 0
// to 3 is ignored.
void enPostPass::shift(int stage, float du, float dv) {
    if (stage < 0 || stage > 3) return;
    coordStart[stage][0] += du, coordStart[stage][1] += dv;
    coordEnd[stage][0] += du, coordEnd[stage][1] += dv;
}

// Coordinates are left alone, so the four taps coincide until a prepare spreads them.
void enPostPass::readAll(const enResourceRef& name) {
    for (enResourceRef& input : inputs) input = name;
    inputCount = 4;
}

// ---- programs ----

bool enPostPrograms::create(enDeviceState& state, bool heatToo) {
    // Drops any earlier set first, so a failed call also leaves every pointer null.
    release();
    gfxDevice* d = state.device();
    if (!d) return false;
    const uint32_t ps11 = gfxPixelShaderVersion(1, 1);
    bool ok = d->createVertexShader({gfxVertexShaderVersion(1, 1), kVertex}, &vertex) == GFX_OK;
    ok = ok && d->createPixelShader({ps11, kMaskMultiply}, &maskMultiply) == GFX_OK;
    ok = ok && d->createPixelShader({ps11, kMaskExtract}, &maskExtract) == GFX_OK;
    ok = ok && d->createPixelShader({ps11, kStreak}, &streak) == GFX_OK;
    ok = ok && d->createPixelShader({ps11, kAverage}, &average) == GFX_OK;
    ok = ok && d->createPixelShader({ps11, kDilate}, &dilate) == GFX_OK;
    if (!ok) {
        release();
        return false;
    }
    // Without it the heat passes do not run; the rest of the chain does.
    if (heatToo && d->createPixelShader({gfxPixelShaderVersion(2, 0), kHeat}, &heat) != GFX_OK) heat = nullptr;
    // True does not promise a heat program: that pointer is null if it was not requested or could
    // not be made.
    return true;
}

void enPostPrograms::release() {
    releaseProgram(vertex);
    releaseProgram(maskMultiply);
    releaseProgram(maskExtract);
    releaseProgram(streak);
    releaseProgram(average);
    releaseProgram(dilate);
    releaseProgram(heat);
}

// ---- program objects ----

void enMaskParams::apply(enDeviceState& s, const enPostPass& pass) {
    (void)pass;
    s.bindings().setPixelShader(extract ? m_programs->maskExtract : m_programs->maskMultiply);
    setAll(s, 0, scale);
}

// Taps lie 4^level texels apart: 0, 1, 2, 3 at level 0 and 0, 4, 8, 12 at level 1, each plus half
// a texel along the direction. With level 1, dx 1 and width 160, stage 2 moves by (8.5 + 0.5) /
// 160. The shifts add to what the pass already holds, so preparing the same pass twice doubles
// them.
void enStreakParams::prepare(enPostPass& pass) {
    const float spacing = std::pow(4.0f, float(level));
    for (int i = 0; i < 4; ++i) {
        const float tap = spacing * float(i) + 0.5f;
        pass.shift(i, tap * dx / width + 0.5f / width, tap * dy / height + 0.5f / height);
    }
}

void enStreakParams::apply(enDeviceState& s, const enPostPass& pass) {
    (void)pass;
    s.bindings().setPixelShader(m_programs->streak);
    const float spacing = std::pow(4.0f, float(level));
    // The exponent is the tap's distance in texels, so the fade stays consistent between levels;
    // level must not change between prepare and apply. Level 0 gives about 0.75, 0.65, 0.57 and
    // 0.49, which sum to more than 1, so flat areas brighten until the program clamps them.
    for (uint32_t i = 0; i < 4; ++i) setAll(s, i, 0.75f * std::pow(0.87f, float(i) * spacing));
}

// The square is centred half a texel in from the coordinate. Step 0 gives offsets of 0 and 1 texel
// on each axis, step 1 gives -1 and 2. Like the streak shifts, these accumulate on the pass.
void enBloomParams::prepare(enPostPass& pass) {
    const float c = step + 0.5f;
    const float corners[4][2] = {{0.5f - c, 0.5f - c}, {0.5f + c, 0.5f - c}, {0.5f - c, 0.5f + c}, {0.5f + c, 0.5f + c}};
    for (int i = 0; i < 4; ++i) pass.shift(i, corners[i][0] / width, corners[i][1] / height);
}

void enBloomParams::apply(enDeviceState& s, const enPostPass& pass) {
    (void)pass;
    // The dilate program reads no constants, so gain has no effect on it.
    if (dilate) {
        s.bindings().setPixelShader(m_programs->dilate);
        return;
    }
    s.bindings().setPixelShader(m_programs->average);
    // Register 1 is the one kAverage reads. The quarter turns its sum of four taps into a mean, so
    // gain 1 keeps the brightness.
    setAll(s, 1, gain * 0.25f);
}

// Splitting off whole seconds means only a remainder below the frequency is multiplied by 1000,
// which keeps large counters from overflowing. A zero frequency is replaced by 1 to avoid dividing
// by zero.
enHeatParams::enHeatParams(const enPostPrograms* programs) : enPostPassParams(programs) {
    const wsPlatform& p = wsPlatform::current();
    const uint64_t f = p.counterFrequency() ? p.counterFrequency() : 1;
    const uint64_t now = p.counter();
    m_startSeconds = now / f;
    m_startMilliseconds = (now % f) * 1000 / f;
}

float enHeatParams::elapsedSeconds() const {
    const wsPlatform& p = wsPlatform::current();
    const uint64_t f = p.counterFrequency() ? p.counterFrequency() : 1;
    const uint64_t now = p.counter();
    // Signed arithmetic is needed because the millisecond part can go negative: from 10 s 900 ms
    // to 12 s 100 ms is 2000 + 100 - 900 = 1200 ms.
    const int64_t ms = int64_t(now / f - m_startSeconds) * 1000 + int64_t((now % f) * 1000 / f) - int64_t(m_startMilliseconds);
    return float(ms) / 1000.0f;
}

void enHeatParams::apply(enDeviceState& s, const enPostPass& pass) {
    (void)pass;
    s.bindings().setPixelShader(m_programs->heat);
    setAll(s, 0, elapsedSeconds());
}
