#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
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

eng::Bitmap textureBitmap(int k) {
    eng::Bitmap px(kSize, kSize, 0);
    // A disc with soft alpha, so blending does real work.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
            const int d2 = dx * dx + dy * dy;
            const std::uint32_t a =
                d2 < kSize * kSize ? 255u - static_cast<std::uint32_t>(d2 * 200 / (kSize * kSize)) : 0;
            px.setPixel(x, y, (0x40u + 0x30u * k) << 24 | 0x80u << 16 | (0xF0u - 0x30u * k) << 8 | a);
        }
    return px;
}

// Positions over the stage in a fixed pattern, the same for both runs.
eng::Point position(int i) {
    return {static_cast<double>((i * 37) % 150), static_cast<double>((i * 53) % 230)};
}

void BM_DisplayTree(benchmark::State& state) {
    auto renderer = eng::SdlRenderer::createHeadless({160, 240});
    eng::Stage stage{{160, 240}};
    auto layer = std::make_shared<eng::Sprite>();
    stage.addChild(layer);
    std::vector<std::shared_ptr<eng::Texture>> textures;
    for (int k = 0; k < kTextures; ++k) textures.push_back(eng::Texture::fromBitmap(textureBitmap(k)));
    for (int i = 0; i < kSprites; ++i) {
        auto image = std::make_shared<eng::Image>(textures[i * kTextures / kSprites]);
        const eng::Point p = position(i);
        image->setPosition(p.x, p.y);
        layer->addChild(image);
    }
    for (auto _ : state) {
        renderer->clear();
        renderer->drawStage(stage);
        renderer->present();
    }
    state.counters["sprites"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DisplayTree)->Unit(benchmark::kMicrosecond);

void BM_RawRenderCopy(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    for (int k = 0; k < kTextures; ++k) {
        const eng::Bitmap px = textureBitmap(k);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        SDL_UpdateTexture(t, nullptr, px.data(), px.pitch());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            const eng::Point p = position(i);
            const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), kSize, kSize};
            SDL_RenderCopy(renderer, textures[static_cast<std::size_t>(i * kTextures / kSprites)], nullptr,
                           &dst);
        }
        SDL_RenderFlush(renderer);
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.counters["sprites"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSprites, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawRenderCopy)->Unit(benchmark::kMicrosecond);

BENCH_FIGURE("display_sprites_per_ms", "sprites/ms", [](const bench::Runs& r) {
    const auto it = r.find("BM_DisplayTree");
    return it == r.end() || it->second.secondsPerIteration <= 0
               ? 0.0
               : kSprites / (it->second.secondsPerIteration * 1e3);
});

BENCH_FIGURE("display_tree_vs_raw_ratio", "ratio", [](const bench::Runs& r) {
    const auto tree = r.find("BM_DisplayTree");
    const auto raw = r.find("BM_RawRenderCopy");
    if (tree == r.end() || raw == r.end() || raw->second.secondsPerIteration <= 0) return 0.0;
    return tree->second.secondsPerIteration / raw->second.secondsPerIteration;
});

}  // namespace
