// The glow, streak and ghost shaders over screen-space quads: one pass each, a pixel program on
// the images the drawer binds (stage 0 from texture slot 0, further samplers bound by the drawer)
// and the fixed states; the taps' offsets and weights are the drawer's pixel constants.
#pragma once
#include "engine/render/enShaderType.h"

/// The image as it is (pixel model 1.1).
class enShaderHdrReduce : public enShaderType {
public:
    enShaderHdrReduce();
};

/// The image weighted by its alpha times the second image's alpha.
class enShaderHdrReduceThreshold : public enShaderType {
public:
    enShaderHdrReduceThreshold();
};

/// 0.9 of the first image and 0.25 of the second, less 1/256.
class enShaderHdrReduceBlend : public enShaderType {
public:
    enShaderHdrReduceBlend();
};

/// Eight taps normalised by their brightness.
class enShaderHdrBlur : public enShaderType {
public:
    enShaderHdrBlur();
};

/// The sum of two images.
class enShaderHdrBlend : public enShaderType {
public:
    enShaderHdrBlend();
};

/// Four weighted taps along a streak.
class enShaderHdrStreak : public enShaderType {
public:
    enShaderHdrStreak();
};

/// The product of two images added onto the target.
class enShaderHdrGhost : public enShaderType {
public:
    enShaderHdrGhost();
};
