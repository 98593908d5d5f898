#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/PngPrefetch.hpp"
#include "engine/display/Bitmap.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using eng::Bitmap;
using eng::PngPrefetch;

// Pictures a size and a colour apiece, so one mixed up with another shows.
class PngPrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < kPictures; ++i) {
            Bitmap px(3 + i, 2 + i % 3, 0x10203040u + static_cast<std::uint32_t>(i) * 0x01020300u);
            px.setPixel(0, 0, 0xFF000000u | static_cast<std::uint32_t>(i));
            px.savePng(path(i));
            pictures.push_back(px);
        }
        std::ofstream(dir.file("broken.png")) << "not a picture";
    }
    std::string path(int i) const { return dir.file("p" + std::to_string(i) + ".png"); }
    static void expectSame(const Bitmap& got, const Bitmap& want, int i) {
        ASSERT_EQ(got.width(), want.width()) << i;
        ASSERT_EQ(got.height(), want.height()) << i;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) EXPECT_EQ(got.pixel(x, y), want.pixel(x, y)) << i;
    }

    static constexpr int kPictures = 12;
    testsupport::TempDir dir{"finger-prefetch"};
    std::vector<Bitmap> pictures;
};

// Whatever the number of workers and the order the load asks in, each picture is its own file's, taken
// twice it is decoded again, and a file it was not given is decoded at once.
TEST_F(PngPrefetchTest, EveryPictureIsItsOwnFilesInAnyOrder) {
    for (unsigned workers : {0u, 1u, 3u}) {
        std::vector<std::string> paths;
        for (int i = 0; i < kPictures - 1; ++i) paths.push_back(path(i));
        PngPrefetch prefetch(paths, workers);
        for (int i = kPictures - 2; i >= 0; i -= 2) expectSame(prefetch.take(path(i)), pictures[i], i);
        for (int i = 1; i < kPictures; i += 2) expectSame(prefetch.take(path(i)), pictures[i], i);
        expectSame(prefetch.take(path(3)), pictures[3], 3);
    }
}

// A bad file fails as decoding it here would, with the same words; a prefetch dropped with pictures not taken
// ends its workers.
TEST_F(PngPrefetchTest, ABadFileFailsAsItWouldHereAndUntakenPicturesAreDropped) {
    std::string direct;
    try {
        Bitmap::loadPng(dir.file("broken.png"));
    } catch (const std::runtime_error& e) {
        direct = e.what();
    }
    ASSERT_FALSE(direct.empty());
    for (unsigned workers : {0u, 2u}) {
        PngPrefetch prefetch({dir.file("broken.png"), path(0), path(1)}, workers);
        try {
            prefetch.take(dir.file("broken.png"));
            ADD_FAILURE() << "no error with " << workers << " workers";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), direct);
        }
    }
}

}  // namespace
