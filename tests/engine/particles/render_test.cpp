/*
 * Renders real particles through the headless SDL renderer and reads the pixels back, to check
 * position, size and blend mode together. Each case puts exactly two particles on one spot, so the
 * red value there tells whether they were added or drawn over each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/display/Bitmap.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/engine/particles/Configs.hpp"

using namespace eng;

namespace {

int red(const Bitmap& px, int x, int y) {
    // Pixels are packed with red in the top byte and alpha in the lowest.
    return static_cast<int>(px.pixel(x, y) >> 24);
}
int greenBlue(const Bitmap& px, int x, int y) {
    const std::uint32_t p = px.pixel(x, y);
    // A sum is enough, as it is zero only when both channels are.
    return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF));
}

}  // namespace

// Two dim red particles on the same spot over black: added they double, blended normally they do not.
TEST(ParticleRender, HeadlessFrameShowsParticlesAtTheEmitter) {
    struct Case {
        const char* blend;
        int redAtEmitter;
    };
    // Red 0.4 is 102 of 255. Adding two gives 204; with normal blending the opaque second particle
    // replaces the first and 102 remains.
    const Case cases[] = {{"<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/>", 204},
                          {"<blendFuncSource value=\"1\"/><blendFuncDestination value=\"1\"/>", 204},
                          {"<blendFuncSource value=\"770\"/><blendFuncDestination value=\"771\"/>", 102}};
    for (const Case& c : cases) {
        seedRandom(3);
        auto renderer = SdlRenderer::createHeadless({160, 240});
        Stage stage{{160, 240}};
        auto layer = std::make_shared<Sprite>();
        stage.addChild(layer);
        const std::string colour =
            "<startColor red=\"0.4\" green=\"0\" blue=\"0\" alpha=\"1\"/>"
            "<finishColor red=\"0.4\" green=\"0\" blue=\"0\" alpha=\"1\"/>"
            "<startParticleSize value=\"6\"/><finishParticleSize value=\"6\"/>"
            "<emissionRate value=\"100\"/>";
        auto ps = std::make_shared<ParticleSystem>(
            ParticleConfig::parse(ptest::emitter(
                "<particleLifeSpan value=\"5\"/><maxParticles value=\"2\"/>" + colour + c.blend)),
            Texture::fromBitmap(Bitmap(6, 6, 0xFFFFFFFF)));
        layer->addChild(ps);
        ps->setEmitterPosition(80, 120);
        // 100 per second for 0.02 s makes two particles, which is also the maximum. With a 5 s
        // life both are still there after the single 0.05 s step.
        ps->start(0.02);
        ps->advanceTime(0.05);
        ASSERT_EQ(ps->numParticles(), 2u);

        renderer->clear();
        renderer->drawStage(stage);
        const Bitmap px = renderer->readPixels();
        EXPECT_NEAR(red(px, 80, 120), c.redAtEmitter, 3) << c.blend;
        // Six pixels about (80, 120) reach three to each side, so (78, 118) is inside, while
        // column 84 and row 124 are outside.
        EXPECT_NEAR(red(px, 78, 118), c.redAtEmitter, 3) << c.blend;
        EXPECT_EQ(greenBlue(px, 80, 120), 0) << c.blend;
        EXPECT_EQ(red(px, 84, 120), 0) << "the quad is 6 px wide about the emitter";
        EXPECT_EQ(red(px, 80, 124), 0);
        EXPECT_EQ(red(px, 0, 0), 0);
    }
}
