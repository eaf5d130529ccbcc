// The generated movies: regenerated and compared byte for byte with data/, and the containers and codecs
// the front end's movie table expects.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/movieFixtures.h"
#include "tools/moviegen/mediaGenMovie.h"

extern "C" {
#include <libavformat/avformat.h>
}

// The first test generates the movies in memory and compares them with the committed bytes. The
// second generates nothing: it opens two committed files with FFmpeg and checks container, codecs,
// picture size and length. Byte equality in the first carries the second's findings over to the
// generator's output for those two files.
TEST(mediaGenMovie, RegeneratedMoviesEqualTheCommittedOnes) {
    std::vector<mediaGenFile> files;
    ASSERT_TRUE(mediaGenMakeContent(files));
    ASSERT_EQ(files.size(), 27u);  // the four start-up movies and the 23 bonus movies
    for (const mediaGenFile& f : files) {
        const std::vector<uint8_t> committed = sfTest::committedMovie(f.path);
        EXPECT_FALSE(committed.empty()) << f.path;
        // The comparison sits inside EXPECT_TRUE so that a failure prints the path and not the
        // bytes of two whole movies.
        EXPECT_TRUE(committed == f.bytes) << f.path << " differs; run sfmoviegen";
        EXPECT_LT(f.bytes.size(), 150000u) << f.path << " stays small";
    }
}

TEST(mediaGenMovie, TheMoviesAreMpeg4WithPcmAndWmv2WithWma) {
    sfTest::TempFolder folder;
    struct Row {
        const char* path;
        const char* container;
        AVCodecID video, audio;
        double seconds;
    };
    const Row rows[] = {{"pc/video/intro.avi", "avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_PCM_S16LE, 2.0},
                        {"pc/video/frontend.wmv", "asf", AV_CODEC_ID_WMV2, AV_CODEC_ID_WMAV2, 1.0}};
    for (const Row& r : rows) {
        const std::string path = std::string(SF_SOURCE_DIR) + "/data/" + r.path;
        // A null context makes avformat_open_input allocate one; avformat_close_input frees it and
        // sets the pointer back to null.
        AVFormatContext* f = nullptr;
        ASSERT_GE(avformat_open_input(&f, path.c_str(), nullptr, nullptr), 0) << path;
        ASSERT_GE(avformat_find_stream_info(f, nullptr), 0);
        // FFmpeg's format name can be a comma-separated list, so the expected name is searched
        // for, not compared.
        EXPECT_NE(std::string(f->iformat->name).find(r.container), std::string::npos) << f->iformat->name;
        const int v = av_find_best_stream(f, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        const int a = av_find_best_stream(f, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        // av_find_best_stream returns a negative error code when there is no such stream, so both
        // results are checked before they index streams.
        ASSERT_GE(v, 0);
        ASSERT_GE(a, 0);
        EXPECT_EQ(f->streams[v]->codecpar->codec_id, r.video);
        EXPECT_EQ(f->streams[a]->codecpar->codec_id, r.audio);
        EXPECT_EQ(f->streams[v]->codecpar->width, 320);
        EXPECT_EQ(f->streams[v]->codecpar->height, 240);
        // The duration counts in units of 1/AV_TIME_BASE second, a millionth: 2000000 gives 2.0
        // for the intro.
        EXPECT_NEAR(double(f->duration) / AV_TIME_BASE, r.seconds, 0.1) << r.path;
        avformat_close_input(&f);
    }
}
