/*
 * Compares drawing 1000 sprites through the display tree with drawing the same picture by direct
 * SDL calls. TreeScene and RawScene share the textures' pixels, positions, angles and steps, so a
 * change to the picture has to reach both. For a chosen case the benchmark alternates their frames
 * and stores both times and their ratio as counters. Figures registered at static initialisation
 * later look those counters up by benchmark name.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/Figures.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/SdlRenderer.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"

namespace {

constexpr int kSprites = 1000;
constexpr int kTextures = 4;
constexpr int kSize = 16;
constexpr int kTinySize = 3;
constexpr int kWidth = 160, kHeight = 240;

// The sprites the game draws: as they are, turned, scaled, tinted, faded, added, tiny ones (particles), most
// of them off the stage in groups (the parts of a level not in view) and all of them moving every frame.
enum class Case { Plain, Turned, Scaled, Tinted, Faded, Additive, Tiny, OffStage, Moving };
struct CaseInfo {
    Case c;
    const char* name;
};
// The index in this table is the benchmark argument and so part of the benchmark's name. Plain has
// to stay first, because the figures below treat entry 0 as the plain case.
constexpr CaseInfo kCases[] = {
    {Case::Plain, "plain"},   {Case::Turned, "turned"},     {Case::Scaled, "scaled"},
    {Case::Tinted, "tinted"}, {Case::Faded, "faded"},       {Case::Additive, "additive"},
    {Case::Tiny, "tiny"},     {Case::OffStage, "offstage"}, {Case::Moving, "moving"}};
constexpr double kScale = 2.5;
constexpr std::uint32_t kTint = 0xFF9040;
constexpr double kFade = 0.5;

int sizeOf(Case c) {
    return c == Case::Tiny ? kTinySize : kSize;
}

// Degrees, never a right angle: a turned sprite is really turned.
double angleOf(int i) {
    // Even sprites get 10 to 79 degrees and odd ones 100 to 169. For i = 1: 10 + 37 + 90 = 137.
    return 10 + (i * 37) % 70 + (i % 2) * 90;
}

eng::Bitmap textureBitmap(int k, int size) {
    eng::Bitmap px(size, size, 0);
    // A disc with soft alpha, so blending does real work.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Doubled coordinates keep the centre of an even-sized bitmap on whole numbers: for
            // size 16, dx runs from -15 to 15 in steps of 2.
            const int dx = 2 * x - size + 1, dy = 2 * y - size + 1;
            const int d2 = dx * dx + dy * dy;
            // Alpha falls towards the rim and is 0 outside it. For size 16, pixel (7, 7) has d2 =
            // 2 and alpha 254, while corner (0, 0) has d2 = 450, beyond 256, and gets 0.
            const std::uint32_t a =
                d2 < size * size ? 255u - static_cast<std::uint32_t>(d2 * 200 / (size * size)) : 0;
            // Holds for k up to 3, where the top byte reaches 0xD0; k = 4 would make it 0x100 and
            // overflow. Raising kTextures means changing these steps.
            px.setPixel(x, y, (0x40u + 0x30u * k) << 24 | 0x80u << 16 | (0xF0u - 0x30u * k) << 8 | a);
        }
    return px;
}

// Positions over the stage in a fixed pattern, the same for both runs.
eng::Point position(int i) {
    // x stays within 0 to 149 and y within 0 to 229, so a 16-pixel sprite may stick out a little
    // past the right or bottom edge.
    return {static_cast<double>((i * 37) % 150), static_cast<double>((i * 53) % 230)};
}

// Off the stage, the sprites lie in groups of 100 one above the other; only the first is in view.
constexpr int kGroups = 10;
// The raw scene draws this many, 100 of 1000 when off stage, so the ratio includes what the tree
// spends on the other 900.
int shownSprites(Case c) {
    return c == Case::OffStage ? kSprites / kGroups : kSprites;
}

// Moving sprites step a pixel right and back, frame by frame.
double step(Case c, int frame) {
    return c == Case::Moving ? frame % 2 : 0;
}

// The display tree's side: 1000 images on a headless renderer.
class TreeScene {
  public:
    explicit TreeScene(Case c) : case_(c), renderer_(eng::SdlRenderer::createHeadless({kWidth, kHeight})) {
        const int size = sizeOf(c);
        std::vector<std::shared_ptr<eng::Sprite>> groups;
        for (int g = 0; g < (c == Case::OffStage ? kGroups : 1); ++g) {
            groups.push_back(std::make_shared<eng::Sprite>());
            // Group 1 starts at y = -300 and its lowest sprite ends at -300 + 229 + 16 = -55,
            // fully above the stage; later groups lie higher still.
            groups.back()->setY(-300.0 * g);
            stage_.addChild(groups.back());
        }
        for (int k = 0; k < kTextures; ++k)
            textures_.push_back(eng::Texture::fromBitmap(textureBitmap(k, size)));
        for (int i = 0; i < kSprites; ++i) {
            // Integer division gives sprites 0 to 249 the first texture, 250 to 499 the second and
            // so on, so sprites sharing a texture are drawn in a row. The raw scene uses the same
            // formula.
            auto image =
                std::make_shared<eng::Image>(textures_[static_cast<std::size_t>(i * kTextures / kSprites)]);
            const eng::Point p = position(i);
            image->setPosition(p.x, p.y);
            switch (c) {
                case Case::Turned:
                    // Turning about the centre needs a pivot at half the size, and the position
                    // moves by the same half to keep the sprite's box in place. This matches
                    // SDL_RenderCopyEx, which turns about the centre of the target when given no
                    // point.
                    image->setPivotX(size / 2.0), image->setPivotY(size / 2.0);
                    image->setPosition(p.x + size / 2.0, p.y + size / 2.0);
                    image->setRotation(angleOf(i) * std::numbers::pi / 180);
                    break;
                case Case::Scaled:
                    image->setScale(kScale);
                    break;
                case Case::Tinted:
                    image->setTint(kTint);
                    break;
                case Case::Faded:
                    image->setAlpha(kFade);
                    break;
                case Case::Additive:
                    image->setBlendMode(eng::BlendMode::Add);
                    break;
                default:
                    break;
            }
            // With ten groups, sprites 0 to 99 go to group 0, the one in view, and 100 to 199 to
            // group 1. With a single group the index is always 0.
            groups[static_cast<std::size_t>(i * static_cast<int>(groups.size()) / kSprites)]->addChild(image);
            images_.push_back(image);
        }
    }
    void frame() {
        if (case_ == Case::Moving) {
            // Advanced before it is used, as in RawScene, so both scenes show the same offset on
            // the same frame.
            ++frame_;
            for (int i = 0; i < kSprites; ++i)
                images_[static_cast<std::size_t>(i)]->setX(position(i).x + step(case_, frame_));
        }
        renderer_->clear();
        renderer_->drawStage(stage_);
        renderer_->present();
    }

  private:
    Case case_;
    int frame_ = 0;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::Stage stage_{{kWidth, kHeight}};
    std::vector<std::shared_ptr<eng::Texture>> textures_;
    std::vector<std::shared_ptr<eng::Image>> images_;
};

// The same sprites straight through SDL, with the pixel formats the tree's renderer uses (ARGB textures on
// an ARGB surface), each drawn the cheapest way SDL offers.
class RawScene {
  public:
    explicit RawScene(Case c) : case_(c) {
        const int size = sizeOf(c);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (int k = 0; k < kTextures; ++k) {
            const eng::Bitmap px = textureBitmap(k, size);
            // Both formats take four bytes per pixel, so the bitmap's pitch serves the source, the
            // converted copy and the upload.
            std::vector<std::uint8_t> argb(static_cast<std::size_t>(px.pitch()) * px.height());
            SDL_ConvertPixels(px.width(), px.height(), SDL_PIXELFORMAT_RGBA32, px.data(), px.pitch(),
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), px.pitch());
            SDL_Texture* t =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
            SDL_UpdateTexture(t, nullptr, argb.data(), px.pitch());
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(t, c == Case::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // Splits the tint into its channels: 0xFF9040 gives 255, 144 and 64.
            if (c == Case::Tinted) SDL_SetTextureColorMod(t, kTint >> 16, (kTint >> 8) & 0xFF, kTint & 0xFF);
            // 0.5 * 255 = 127.5 rounds to 128.
            if (c == Case::Faded) SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(kFade * 255)));
            textures_.push_back(t);
        }
        // A scaled sprite is 16 * 2.5 = 40 pixels wide and high.
        side_ = c == Case::Scaled ? static_cast<int>(std::lround(size * kScale)) : size;
    }
    ~RawScene() {
        // The order matters: destroying a renderer also frees its textures, so they go first, and
        // the surface goes last because the renderer draws into it.
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;
    void frame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (case_ == Case::Moving) ++frame_;
        for (int i = 0; i < shownSprites(case_); ++i) {
            const eng::Point p = position(i);
            // Positions and steps are whole numbers, so the casts lose nothing.
            const SDL_Rect dst{static_cast<int>(p.x + step(case_, frame_)), static_cast<int>(p.y), side_,
                               side_};
            SDL_Texture* t = textures_[static_cast<std::size_t>(i * kTextures / kSprites)];
            if (case_ == Case::Turned)
                SDL_RenderCopyEx(renderer_, t, nullptr, &dst, angleOf(i), nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer_, t, nullptr, &dst);
        }
        // SDL may queue draw commands. Flushing makes the work happen inside this call, where the
        // caller's timer sees it.
        SDL_RenderFlush(renderer_);
    }

  private:
    Case case_;
    int frame_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    int side_ = 0;
};

// Counts CPU time of the calling thread, so waiting, preemption and work done on other threads are
// left out. Just the difference between two readings is useful.
double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Tree and raw frames taken in turn and timed on this thread's CPU clock, so a busy machine slows both
// sides alike: the ratio is the figure.
void BM_DisplayTreeVsRaw(benchmark::State& state) {
    const Case c = kCases[state.range(0)].c;
    TreeScene tree(c);
    RawScene raw(c);
    tree.frame(), raw.frame();  // uploads
    double treeSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        tree.frame();
        // One reading ends the tree's interval and starts the raw one.
        const double t1 = threadSeconds();
        raw.frame();
        treeSeconds += t1 - t0;
        rawSeconds += threadSeconds() - t1;
    }
    const double n = static_cast<double>(state.iterations());
    // Seconds summed over all iterations become microseconds per frame. A tree frame of 300
    // against a raw frame of 200 gives a ratio of 1.5.
    state.counters["tree_us"] = treeSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? treeSeconds / rawSeconds : 0;
}

void cases(benchmark::internal::Benchmark* b) {
    // Registers one run per table entry, named with a suffix from /0 to /8, which the figures use
    // as their key.
    for (std::size_t i = 0; i < std::size(kCases); ++i) b->Arg(static_cast<int>(i));
}
BENCHMARK(BM_DisplayTreeVsRaw)->Apply(cases)->Unit(benchmark::kMicrosecond);

// Returns 0 for a missing run or counter, so a filtered benchmark run still prints its figures.
double counter(const bench::Runs& r, const std::string& name, const std::string& key) {
    const auto it = r.find(name);
    if (it == r.end()) return 0.0;
    const auto c = it->second.counters.find(key);
    return c == it->second.counters.end() ? 0.0 : c->second;
}

BENCH_FIGURE("display_sprites_per_ms", "sprites/ms", [](const bench::Runs& r) {
    const double us = counter(r, "BM_DisplayTreeVsRaw/0", "tree_us");
    // Microseconds become milliseconds first: 500 us per frame gives 1000 / 0.5 = 2000 sprites per
    // ms.
    return us <= 0 ? 0.0 : kSprites / (us * 1e-3);
});

struct CaseFigures {
    // Registers a ratio figure for each case as the static object below is constructed, before
    // main starts.
    CaseFigures() {
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            // The plain case keeps its old name.
            const std::string name = i == 0 ? "display_tree_vs_raw_ratio"
                                            : std::string("display_tree_vs_raw_ratio_") + kCases[i].name;
            const std::string run = "BM_DisplayTreeVsRaw/" + std::to_string(i);
            // Captures the name by value because the function is called from main, long after this
            // loop's string is gone.
            bench::addFigure(name, "ratio", [run](const bench::Runs& r) { return counter(r, run, "ratio"); });
        }
    }
} caseFigures;

}  // namespace
