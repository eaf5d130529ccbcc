// The candidate lists of the texture formats, 32-bit first, then 16-bit.
#include "engine/model/enTextureFormats.h"

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/render/enTextureDesc.h"
#include "platform/gfx/gfxTypes.h"

#include <vector>

namespace {

// Turns a texture's flags and the user's display options into creation parameters. Each row holds
// candidates in order of preference, split into a deep and a low list. The choice joins the rows
// that suit the flags and lets the display mode list pick the first supported entry.
struct Row {
    std::vector<uint32_t> deep, low;
};

const Row kDepthRow{{GFX_FMT_D32, GFX_FMT_D24X8, GFX_FMT_D24S8, GFX_FMT_D24X4S4}, {GFX_FMT_D16, GFX_FMT_D16_LOCKABLE}};
const Row kStencilRow{{GFX_FMT_D24S8, GFX_FMT_D24X4S4}, {GFX_FMT_D15S1}};
const Row kNormalRow{{GFX_FMT_A8R8G8B8}, {GFX_FMT_X1R5G5B5}};
const Row kDuDvRow{{GFX_FMT_V16U16}, {GFX_FMT_V8U8}};
const Row kAlphaRow{{GFX_FMT_A8R8G8B8}, {GFX_FMT_A4R4G4B4, GFX_FMT_A1R5G5B5}};
const Row kOpaqueRow{{GFX_FMT_X8R8G8B8, GFX_FMT_A8R8G8B8, GFX_FMT_R8G8B8}, {GFX_FMT_R5G6B5, GFX_FMT_X1R5G5B5, GFX_FMT_X4R4G4B4}};

// Low entries are always added, so they also serve as the fallback when no deep format is
// supported.
void append(std::vector<uint32_t>& out, const Row& row, bool lowDepth) {
    if (!lowDepth) out.insert(out.end(), row.deep.begin(), row.deep.end());
    out.insert(out.end(), row.low.begin(), row.low.end());
}

}  // namespace

uint32_t enTextureFormats::choose(uint32_t flags) {
    enRenderSystem& rs = enRenderSystem::instance();
    if (!rs.displayModes) return GFX_FMT_UNKNOWN;
    const bool lowDepth = rs.displayModes->options().textureDepth == 16;
    std::vector<uint32_t> candidates;
    const bool depth = (flags & (enTextureDesc::kDepthBuffer | enTextureDesc::kDepthStencil)) != 0;
    // The first matching flag wins, so a normal map with alpha uses the normal row alone.
    // Depth-stencil falls back to the plain depth row: at depth 16 its order is D15S1, D16,
    // D16_LOCKABLE.
    if (flags & enTextureDesc::kDepthStencil) {
        append(candidates, kStencilRow, lowDepth);
        append(candidates, kDepthRow, lowDepth);
    } else if (flags & enTextureDesc::kDepthBuffer) {
        append(candidates, kDepthRow, lowDepth);
    } else if (flags & enTextureDesc::kNormalMap) {
        append(candidates, kNormalRow, lowDepth);
    } else if (flags & enTextureDesc::kDuDvMap) {
        append(candidates, kDuDvRow, lowDepth);
    } else if (flags & enTextureDesc::kHasAlpha) {
        append(candidates, kAlphaRow, lowDepth);
        // If no alpha format is supported, an opaque one is accepted rather than failing.
        append(candidates, kOpaqueRow, lowDepth);
    } else {
        append(candidates, kOpaqueRow, lowDepth);
    }
    const int n = int(candidates.size());
    // Depth formats are asked for through their own support query.
    return depth ? rs.displayModes->firstSupportedDepthFormat(candidates.data(), n)
                 : rs.displayModes->firstSupportedTextureFormat(candidates.data(), n);
}

uint32_t enTextureFormats::usage(uint32_t flags) {
    // Tested first, so depth usage wins when the render target flag is set too.
    if (flags & (enTextureDesc::kDepthBuffer | enTextureDesc::kDepthStencil)) return GFX_USAGE_DEPTHSTENCIL;
    if (flags & enTextureDesc::kRenderTarget) return GFX_USAGE_RENDERTARGET;
    return 0;
}

int32_t enTextureFormats::skippedLevels(int32_t qualityReduce) {
    if (!qualityReduce) return 0;
    enRenderSystem& rs = enRenderSystem::instance();
    // Without display modes the quality counts as 2, which skips nothing.
    const int quality = rs.displayModes ? rs.displayModes->options().textureQuality : 2;
    return quality == 0 ? 2 : quality == 1 ? 1 : 0;
}

gfxDevice* enTextureFormats::device() { return enRenderSystem::instance().device(); }
