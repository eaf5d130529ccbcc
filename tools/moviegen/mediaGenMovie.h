// The game's movies made from code: a pattern of four coloured quarters under a bar that grows by one
// segment a frame, with a sine tone, encoded bit-exactly by FFmpeg's own encoders into a container.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct mediaGenMovieSpec {
    const char* container = "avi";     // an FFmpeg muxer name: "avi", "asf", "mpeg"
    const char* videoCodec = "mpeg4";  // "mpeg4", "wmv2", "mpeg1video"
    const char* audioCodec = nullptr;  // "pcm_s16le", "wmav2", "mp2"; null: no sound
    int32_t width = 320;
    int32_t height = 240;
    int32_t fps = 15;
    int32_t frames = 30;
    int32_t firstFrame = 0;  // the first frame's number (its timestamp and its bar)
    int32_t barFrames = 0;   // segments of the bar; 0: one per frame
    int32_t quality = 3;     // the encoder's fixed quantiser
    int32_t audioRate = 22050;
    int32_t channels = 1;
    int32_t audioBitRate = 0;  // for the compressed sound codecs
    double toneHz = 440.0;
    double toneAmplitude = 0.5;
};

struct mediaGenFile {
    std::string path;  // relative to the data folder, "/" separated ("pc/video/intro.avi")
    std::vector<uint8_t> bytes;
};

/// The pattern's colour (0xRRGGBB) at pixel (x, y), y counted from the top, in frame `frame`.
uint32_t mediaGenPatternColour(const mediaGenMovieSpec& plan, int32_t frame, int32_t x, int32_t y);
/// The rows of the bar at the top of the picture; below it the four quarters.
int32_t mediaGenBarHeight(const mediaGenMovieSpec& plan);
/// The tone's sample at a sound frame, before encoding.
double mediaGenToneAt(const mediaGenMovieSpec& plan, int64_t soundFrame);

/// Encodes the movie into memory. False, with one line, when an encoder or the muxer is missing or refuses.
bool mediaGenEncodeMovie(const mediaGenMovieSpec& plan, std::vector<uint8_t>& out);

/// The two movies the front end's movie table names, as committed under data/.
const mediaGenMovieSpec& mediaGenIntroSpec();
const mediaGenMovieSpec& mediaGenFrontendSpec();
/// Every generated file, in a fixed order.
bool mediaGenMakeContent(std::vector<mediaGenFile>& out);
