// Movies for the movie tests, made by the movie generator into a test folder: the committed two, an
// odd-width one, an MPEG program stream, one whose frame size changes, and damaged copies.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/tempFolder.h"
#include "tools/moviegen/mediaGenMovie.h"

namespace sfTest {

/// 250 by 180 (each row 750 bytes, so the buffers' rows are padded to 752), MPEG-4 and PCM in AVI, 10 frames.
mediaGenMovieSpec oddWidthMovie();
/// MPEG-1 video and MPEG audio in a program stream, 160 by 120 at 25 frames a second, 10 frames.
mediaGenMovieSpec mpegMovie();

/// Encodes `plan` and writes it at `relative` below the folder; false when the encoder refused.
bool writeMovie(const TempFolder& folder, const std::string& relative, const mediaGenMovieSpec& plan);
/// Two program streams back to back: 10 frames of 160 by 120, then 10 of 192 by 144 numbered on from 10.
bool writeSizeChangingMovie(const TempFolder& folder, const std::string& relative);
/// The committed file of the project's data (relative to data/), or empty.
std::vector<uint8_t> committedMovie(const std::string& relative);
/// The intro with the payload of its 12th video chunk overwritten: it decodes up to there, then fails.
std::vector<uint8_t> damagedIntro();
/// The intro with its video's codec tag renamed, so no decoder takes it.
std::vector<uint8_t> unknownCodecIntro();

}  // namespace sfTest
