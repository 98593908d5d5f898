#include "engine/display/SdlRenderer.hpp"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/display/PremultipliedCopy.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

namespace {

// lround of v * 255 without the library call (v is clamped, so the product is small and not negative).
Uint8 toByte(double v) {
    const double x = std::clamp(v, 0.0, 1.0) * 255;
    const int whole = static_cast<int>(x);
    return static_cast<Uint8>(whole + (x - whole >= 0.5 ? 1 : 0));
}

// std::floor without the library call for the coordinates a frame has; exact below 2^53.
double floorOf(double v) {
    if (!(std::fabs(v) < 1e15)) return std::floor(v);
    const double t = static_cast<double>(static_cast<long long>(v));
    return t > v ? t - 1 : t;
}

SDL_BlendMode sdlMode(BlendMode m) {
    switch (m) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

SDL_Rect roundRect(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.right())) - x0,
            static_cast<int>(std::lround(r.bottom())) - y0};
}

}  // namespace

struct SdlRenderer::Impl {
    /// How far from a rectangle a turned quad may be (relative to its size), and a texture rectangle from
    /// whole texels, and still be drawn as one turned copy.
    static constexpr double kRectSlack = 1e-6;
    static constexpr double kTexelSlack = 1e-4;

    // One uploaded source; the weak pointer tells a reused address from the same source.
    struct Entry {
        std::weak_ptr<TextureSource> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        // Premultiplied 255 - c*tint by tint, for the first pass of Screen.
        std::map<std::uint32_t, std::pair<SDL_Texture*, std::uint64_t>> inverted;
        // Premultiplied copies by tint for pixman, the oldest made again for a new tint past the limit.
        std::vector<std::unique_ptr<PremultipliedCopy>> premultiplied;
        std::size_t nextReused = 0;
        std::optional<std::uint32_t> lastTintAsked;  // the last tint with no copy
        std::uint64_t lastTintFrame = 0;             // the frame it was first asked in
        // SDL maps a blit again (allocating) whenever a texture's blit flags change: scaled or not, faded or
        // not, tinted or not, blended how. Plain copies get one texture per way, apart from `texture`, which
        // the other paths share.
        static constexpr int kCopyWays = 8 * 5;
        std::array<std::pair<SDL_Texture*, std::uint64_t>, kCopyWays> ways{};

        void destroy() {
            if (texture) SDL_DestroyTexture(texture);
            for (auto& [tex, version] : ways)
                if (tex) SDL_DestroyTexture(tex);
            ways = {};
            for (auto& [tint, inv] : inverted) SDL_DestroyTexture(inv.first);
            texture = nullptr;
            inverted.clear();
            premultiplied.clear();
        }
    };

    SDL_Window* window = nullptr;
    bool ownsVideo = false;            // the window build started SDL's video and stops it again
    std::string profile = "software";  // the graphics profile drawn with
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    Size stage;  // the logical picture
    int width = 0, height = 0;
    Rect view;
    double scale = 1;

    std::unordered_map<const TextureSource*, Entry> cache;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<TextureSource> batchSource;  // null: plain colour
    // Plain colour goes through a white texel: the software renderer ignores blend modes on untextured
    // geometry.
    std::shared_ptr<TextureSource> white = std::make_shared<TextureSource>(Bitmap(1, 1, 0xFFFFFFFF));
    SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
    bool batchScreen = false;
    std::uint32_t batchTint = 0xFFFFFF;
    // SDL's software renderer draws each call at once and rasterises triangles slowly: it gets each quad as
    // the cheapest call that gives its pixels, counted in batches as the geometry path counts its calls.
    bool software = false;
    bool batchOpen = false;
    struct PassCache {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::optional<SDL_BlendMode> mode;
        std::optional<std::uint32_t> mods;  // colour and alpha mods last set, packed
        int way = -1;                       // the way of copying last asked for, and its texture
        SDL_Texture* wayTexture = nullptr;
        std::uint64_t wayVersion = 0;
        // The texture tinted, faded and premultiplied as SDL's blitter would, for the span rasteriser.
        std::vector<std::uint32_t> premultiplied;
        std::optional<std::uint32_t> premultipliedMods;
        std::uint64_t premultipliedVersion = 0;
        SDL_Rect premultipliedRegion{};
        std::optional<std::uint32_t> missMods;  // the last request not served
        std::uint64_t missVersion = 0;
        SDL_Rect missRegion{};
    };
    std::array<PassCache, 2> passCache;  // the batch's texture and its inverted copy

    void openBatch() {
        batchOpen = true;
        resetPassCache();
    }

    // Forgets what the caches hold but keeps their storage.
    void resetPassCache() {
        lastCopy = nullptr;
        for (PassCache& c : passCache) {
            c.texture = nullptr;
            c.version = 0;
            c.mode.reset();
            c.mods.reset();
            c.way = -1;
            c.wayTexture = nullptr;
            c.premultipliedMods.reset();
            c.missMods.reset();
        }
    }

    // A texel tinted, faded and premultiplied as SDL's modulating blitter does, as ARGB.
    static std::uint32_t premultiply(const std::uint8_t* t, std::uint32_t mods) {
        const unsigned a = t[3] * (mods & 0xFF) / 255;
        unsigned r = t[0] * (mods >> 24) / 255, g = t[1] * ((mods >> 16) & 0xFF) / 255;
        unsigned b = t[2] * ((mods >> 8) & 0xFF) / 255;
        if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
        return a << 24 | r << 16 | g << 8 | b;
    }

    // premultiply() of an untinted texel at full alpha.
    static std::uint32_t premultiplyUntinted(const std::uint8_t* t) {
        const unsigned a = t[3];
        unsigned r = t[0], g = t[1], b = t[2];
        if (a < 255) r = r * a / 255, g = g * a / 255, b = b * a / 255;
        return a << 24 | r << 16 | g << 8 | b;
    }

    // The region of the batch texture premultiplied, kept while the texture, region and mods stay. Null where
    // making it would cost more than the quad it serves (every particle has a colour of its own).
    const std::uint32_t* premultipliedRegion(const Bitmap& px, const SDL_Rect& region, std::uint32_t mods,
                                             double quadArea) {
        PassCache& cache = passCache[0];
        const std::uint64_t version = (batchSource ? *batchSource : *white).version();
        if (cache.premultipliedMods == mods && cache.premultipliedVersion == version &&
            SDL_RectEquals(&cache.premultipliedRegion, &region))
            return cache.premultiplied.data();
        const std::size_t n = static_cast<std::size_t>(region.w) * region.h;
        // Worth it for a quad larger than its region, or for the second quad in a row that asks the same.
        const bool again = cache.missMods == mods && cache.missVersion == version &&
                           SDL_RectEquals(&cache.missRegion, &region);
        if (!again && quadArea < 2.0 * static_cast<double>(n)) {
            cache.missMods = mods, cache.missVersion = version, cache.missRegion = region;
            return nullptr;
        }
        cache.premultiplied.resize(n);
        for (int y = 0; y < region.h; ++y)
            for (int x = 0; x < region.w; ++x)
                cache.premultiplied[static_cast<std::size_t>(y) * region.w + x] = premultiply(
                    px.data() + (static_cast<std::ptrdiff_t>(region.y + y) * px.width() + region.x + x) * 4,
                    mods);
        cache.premultipliedMods = mods;
        cache.premultipliedVersion = version;
        cache.premultipliedRegion = region;
        return cache.premultiplied.data();
    }
    std::size_t calls = 0;
    bool captureRequested = false;
    std::optional<Bitmap> capture;
    std::vector<std::uint8_t> scratch;
    std::optional<SDL_Rect> clip;

    // pixman's view of the software target, made again when the target's pixels move.
    pixman_image_t* compositeTarget = nullptr;
    const void* compositePixels = nullptr;
    int compositeWidth = 0, compositeHeight = 0, compositePitch = 0;
    // One pixel, repeated: what every texel is scaled by (the alpha; for an added quad the tint too).
    std::uint32_t maskPixel = 0;
    pixman_image_t* mask = nullptr;
    bool maskComponents = false;
    // A region of the batch texture under a tint, made for one quad where no whole copy is kept (an atlas, a
    // tint that changes from quad to quad); its storage and images are made once.
    static constexpr int kRegionSide = 256;
    std::vector<std::uint32_t> regionPixels;
    pixman_image_t* regionPlain = nullptr;
    pixman_image_t* regionMapped = nullptr;
    // One black pixel of an alpha, repeated: the source of a shadow drawn through a texture's coverage.
    std::uint32_t shadePixel = 0;
    pixman_image_t* shade = nullptr;
    // The batch's copy last composited (the batch holds its source, so the address stays its own).
    PremultipliedCopy* lastCopy = nullptr;
    std::uint64_t frame = 0;  // stages drawn
    static constexpr std::size_t kCopiesPerTexture = 16;
    static constexpr double kMaxTintedCopyTexels = 256 * 256;

    ~Impl() {
        dropTextures();
        if (compositeTarget) pixman_image_unref(compositeTarget);
        if (mask) pixman_image_unref(mask);
        if (shade) pixman_image_unref(shade);
        if (regionPlain) pixman_image_unref(regionPlain);
        if (regionMapped) pixman_image_unref(regionMapped);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void dropTextures() {
        lastCopy = nullptr;
        for (auto& [key, e] : cache) e.destroy();
        cache.clear();
        batchOpen = false;
        resetPassCache();
    }

    void updateSize(int w, int h) {
        width = w;
        height = h;
        view = Renderer::letterbox(w, h, stage);
        scale = std::min(w / stage.width, h / stage.height);
    }

    void refreshSize() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && (w != width || h != height)) updateSize(w, h);
    }

    SDL_Texture* upload(const Bitmap& px, bool invert, std::uint32_t tint = 0xFFFFFF) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           std::max(1, px.width()), std::max(1, px.height()));
        if (!t) {
            log::engine(std::string("display: cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        const std::uint8_t* src = px.data();
        if (invert) {
            scratch.assign(px.data(), px.data() + static_cast<std::size_t>(px.pitch()) * px.height());
            for (std::size_t i = 0; i + 3 < scratch.size(); i += 4) {
                const unsigned a = scratch[i + 3];
                for (std::size_t k = 0; k < 3; ++k) {
                    const unsigned t = (tint >> (16 - 8 * k)) & 0xFF;
                    const unsigned c = (scratch[i + k] * t + 127) / 255;
                    scratch[i + k] = static_cast<std::uint8_t>((a * (255u - c) + 127) / 255);
                }
            }
            src = scratch.data();
        }
        std::vector<std::uint8_t> argb(static_cast<std::size_t>(px.pitch()) * px.height());
        if (!px.empty()) {
            SDL_ConvertPixels(px.width(), px.height(), SDL_PIXELFORMAT_RGBA32, src, px.pitch(),
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), px.pitch());
            SDL_UpdateTexture(t, nullptr, argb.data(), px.pitch());
        }
        return t;
    }

    Entry& entryFor(const std::shared_ptr<TextureSource>& source) {
        Entry& e = cache[source.get()];
        if (e.source.expired() || e.source.lock() != source) {
            lastCopy = nullptr;
            e.destroy();
            e = Entry{};
            e.source = source;
            if (cache.size() > 64) purge();
        }
        return cache[source.get()];
    }

    SDL_Texture* textureFor(const std::shared_ptr<TextureSource>& source) {
        Entry& e = entryFor(source);
        if (!e.texture || e.version != source->version()) {
            source->normalise();
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = upload(source->pixels(), false);
            e.version = source->version();
        }
        return e.texture;
    }

    SDL_Texture* invertedFor(const std::shared_ptr<TextureSource>& source, std::uint32_t tint) {
        Entry& e = entryFor(source);
        auto& [tex, version] = e.inverted[tint];
        if (!tex || version != source->version()) {
            source->normalise();
            if (tex) SDL_DestroyTexture(tex);
            tex = upload(source->pixels(), true, tint);
            version = source->version();
        }
        return tex;
    }

    // Forgets sources that no texture uses any more.
    void purge() {
        lastCopy = nullptr;
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.source.expired()) {
                it->second.destroy();
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    void geometry(SDL_Texture* tex, SDL_BlendMode mode, const std::vector<SDL_Vertex>& v) {
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, mode);
        SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++calls;
    }

    void flush() {
        if (vertices.empty()) return;
        SDL_Texture* tex = textureFor(batchSource ? batchSource : white);
        if (!tex) {
            vertices.clear(), indices.clear();
            return;
        }
        if (batchScreen && !batchSource) {
            // Plain colour in one pass where the driver blends by the destination colour: a*c * (1 - dst) +
            // dst. A full-screen veil costs a GPU (or a software GL) one pass instead of two.
            static const SDL_BlendMode screenMode = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
            if (SDL_SetTextureBlendMode(tex, screenMode) == 0) {
                for (SDL_Vertex& v : vertices) {
                    const unsigned a = v.color.a;
                    v.color.r = static_cast<Uint8>((a * v.color.r + 127) / 255);
                    v.color.g = static_cast<Uint8>((a * v.color.g + 127) / 255);
                    v.color.b = static_cast<Uint8>((a * v.color.b + 127) / 255);
                    v.color.a = 255;
                }
                SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
                ++calls;
                vertices.clear();
                indices.clear();
                return;
            }
        }
        if (batchScreen) {
            // Screen as MUL by the inverse, then ADD: dst * (1 - a*c) + a*c.
            std::vector<SDL_Vertex> inverse = vertices;
            for (SDL_Vertex& v : inverse) {
                const unsigned a = v.color.a;
                if (batchSource) {
                    v.color.r = v.color.g = v.color.b = static_cast<Uint8>(a);
                } else {
                    v.color.r = static_cast<Uint8>((a * (255u - v.color.r) + 127) / 255);
                    v.color.g = static_cast<Uint8>((a * (255u - v.color.g) + 127) / 255);
                    v.color.b = static_cast<Uint8>((a * (255u - v.color.b) + 127) / 255);
                }
            }
            geometry(batchSource ? invertedFor(batchSource, batchTint) : tex, SDL_BLENDMODE_MUL, inverse);
            geometry(tex, SDL_BLENDMODE_ADD, vertices);
        } else {
            geometry(tex, batchMode, vertices);
        }
        vertices.clear();
        indices.clear();
    }

    void setClip(const SDL_Rect* r) {
        flush();
        batchOpen = false;
        if (r)
            clip = *r;
        else
            clip.reset();
        // A clip that covers the whole target changes no pixel, yet SDL would clip every call against it.
        const bool whole = r && r->x <= 0 && r->y <= 0 && r->x + r->w >= width && r->y + r->h >= height;
        SDL_RenderSetClipRect(renderer, whole ? nullptr : r);
    }

    // The batch's texture for a pass (the inverted copy for Screen's first), with its blend mode set.
    SDL_Texture* passTexture(bool inverse, SDL_BlendMode mode) {
        // Looked up once a batch (and again after a pixel edit): the lookup costs as much as a tiny copy.
        const TextureSource& src = batchSource ? *batchSource : *white;
        PassCache& cache = passCache[inverse ? 1 : 0];
        if (!cache.texture || cache.version != src.version()) {
            cache.texture = inverse && batchSource ? invertedFor(batchSource, batchTint)
                                                   : textureFor(batchSource ? batchSource : white);
            cache.version = src.version();
            cache.mode.reset();
            cache.mods.reset();
        }
        if (cache.texture && cache.mode != mode) {
            SDL_SetTextureBlendMode(cache.texture, mode);
            cache.mode = mode;
        }
        return cache.texture;
    }

    // The batch texture for a plain copy, one texture per way of copying (see Entry::ways), tinted and faded
    // by the colour. The same pixels as modulatedTexture's, without SDL mapping the blit anew.
    SDL_Texture* copyTexture(bool inverse, SDL_BlendMode mode, SDL_Color color, bool scaled) {
        if (inverse || !batchSource) return modulatedTexture(inverse, mode, color);
        const bool tinted = (color.r & color.g & color.b) != 0xFF;
        const int blend = mode == SDL_BLENDMODE_BLEND ? 1
                          : mode == SDL_BLENDMODE_ADD ? 2
                          : mode == SDL_BLENDMODE_MOD ? 3
                          : mode == SDL_BLENDMODE_MUL ? 4
                                                      : 0;
        const int way = blend * 8 + ((scaled ? 1 : 0) | (color.a != 0xFF ? 2 : 0) | (tinted ? 4 : 0));
        PassCache& cache = passCache[0];
        const std::uint64_t version = batchSource->version();
        if (cache.way != way || !cache.wayTexture || cache.wayVersion != version) {
            Entry& e = entryFor(batchSource);
            auto& [tex, made] = e.ways[static_cast<std::size_t>(way)];
            if (!tex || made != version) {
                if (tex) SDL_DestroyTexture(tex);
                batchSource->normalise();
                tex = upload(batchSource->pixels(), false);
                made = version;
            }
            if (!tex) return nullptr;
            cache.way = way;
            cache.wayTexture = tex;
            cache.wayVersion = version;
        }
        SDL_Texture* tex = cache.wayTexture;
        SDL_SetTextureBlendMode(tex, mode);
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
        return tex;
    }

    // The pass texture tinted and faded by the colour; null without a texture.
    SDL_Texture* modulatedTexture(bool inverse, SDL_BlendMode mode, SDL_Color color) {
        SDL_Texture* tex = passTexture(inverse, mode);
        if (!tex) return nullptr;
        PassCache& cache = passCache[inverse ? 1 : 0];
        const std::uint32_t mods = std::uint32_t{color.r} << 24 | std::uint32_t{color.g} << 16 |
                                   std::uint32_t{color.b} << 8 | color.a;
        if (cache.mods != mods) {
            SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(tex, color.a);
            cache.mods = mods;
        }
        return tex;
    }

    // Screen as MUL by the inverse, then ADD: dst * (1 - a*c) + a*c.
    SDL_Color inverseColor(SDL_Color c) const {
        const unsigned a = c.a;
        if (batchSource) return SDL_Color{c.a, c.a, c.a, c.a};
        return SDL_Color{static_cast<Uint8>((a * (255u - c.r) + 127) / 255),
                         static_cast<Uint8>((a * (255u - c.g) + 127) / 255),
                         static_cast<Uint8>((a * (255u - c.b) + 127) / 255), c.a};
    }

    template <typename Draw>
    void eachPass(SDL_Color color, Draw&& draw) {
        if (batchScreen) {
            draw(true, SDL_BLENDMODE_MUL, inverseColor(color));
            draw(false, SDL_BLENDMODE_ADD, color);
        } else {
            draw(false, batchMode, color);
        }
    }

    void drawGeometryNow() {
        const bool screen = batchScreen;
        std::vector<SDL_Vertex> plain = vertices;
        eachPass(SDL_Color{}, [&](bool inverse, SDL_BlendMode mode, SDL_Color) {
            if (screen) {
                vertices = plain;
                if (inverse)
                    for (SDL_Vertex& v : vertices) v.color = inverseColor(v.color);
            }
            // Geometry takes its colours from the vertices alone: no mods left from a copy.
            if (SDL_Texture* tex = modulatedTexture(inverse, mode, SDL_Color{255, 255, 255, 255}))
                SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
        });
        vertices.clear();
        indices.clear();
    }

    static bool sameColor(const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    // The four vertices just added (top-left first, clockwise) as a copy, which is what SDL makes of such
    // geometry itself: the same source and destination rectangles, so the same pixels.
    void drawFlatNow(const std::array<SDL_Vertex, 4>& v) {
        const auto asGeometry = [&] {
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), v.begin(), v.end());
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
            drawGeometryNow();
        };
        const SDL_Color c = v[0].color;
        if (!sameColor(c, v[1].color) || !sameColor(c, v[2].color) || !sameColor(c, v[3].color))
            return asGeometry();
        // Texture coordinates turned against the quad (a turned atlas region): SDL uses triangles too.
        if (v[1].tex_coord.y != v[0].tex_coord.y || v[1].tex_coord.x != v[2].tex_coord.x ||
            v[3].tex_coord.x != v[0].tex_coord.x || v[3].tex_coord.y != v[2].tex_coord.y)
            return asGeometry();
        if (!copyFlat(v)) asGeometry();
    }

    // Draws a flat quad of one colour as SDL's software renderer would from its geometry; false when SDL
    // would rasterise it as triangles instead (less than a texel across). Only corners 0 and 2 are read.
    bool copyFlat(const std::array<SDL_Vertex, 4>& v) {
        const SDL_FRect d{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                          v[2].position.y - v[0].position.y};
        return copyFlat(v[0].tex_coord, v[2].tex_coord, d, v[0].color);
    }

    // The same from the texture coordinates of the top-left and bottom-right corners.
    bool copyFlat(SDL_FPoint uvTl, SDL_FPoint uvBr, const SDL_FRect& d, SDL_Color c) {
        const TextureSource& src = batchSource ? *batchSource : *white;
        const int pw = src.pixels().width(), ph = src.pixels().height();
        const float texw = static_cast<float>(std::max(1, pw)), texh = static_cast<float>(std::max(1, ph));
        SDL_Rect s{static_cast<int>(uvTl.x * texw), static_cast<int>(uvTl.y * texh), 0, 0};
        s.w = static_cast<int>(uvBr.x * texw - static_cast<float>(s.x));
        s.h = static_cast<int>(uvBr.y * texh - static_cast<float>(s.y));
        if (s.w == 0 || s.h == 0) return false;
        int flip = SDL_FLIP_NONE;
        if (s.w < 0) flip |= SDL_FLIP_HORIZONTAL, s.w = -s.w, s.x -= s.w;
        if (s.h < 0) flip |= SDL_FLIP_VERTICAL, s.h = -s.h, s.y -= s.h;
        if (compositeFlat(s, flip, d, c)) return true;
        // The whole texture needs no source rectangle, which SDL would only clip to the texture.
        const bool whole = s.x == 0 && s.y == 0 && s.w == pw && s.h == ph;
        if (!batchScreen && batchSource && flip == SDL_FLIP_NONE && whole) {
            // The snapped rectangle is whole pixels: SDL's integer call is the cheaper way in.
            const SDL_Rect r{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.w),
                             static_cast<int>(d.h)};
            if (r.x == d.x && r.y == d.y && r.w == d.w && r.h == d.h) {
                if (SDL_Texture* tex = copyTexture(false, batchMode, c, r.w != pw || r.h != ph))
                    SDL_RenderCopy(renderer, tex, nullptr, &r);
                return true;
            }
        }
        eachPass(c, [&](bool inverse, SDL_BlendMode mode, SDL_Color color) {
            if (!batchSource) {
                // Plain colour: a filled rectangle gives the stretched white texel's pixels (a multiply may
                // round one step apart) without SDL's scaling blitter.
                SDL_SetRenderDrawBlendMode(renderer, mode);
                SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(renderer, &d);
                return;
            }
            const bool scaled = static_cast<int>(d.w) != s.w || static_cast<int>(d.h) != s.h;
            SDL_Texture* tex = copyTexture(inverse, mode, color, scaled);
            if (!tex) return;
            if (flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, tex, whole ? nullptr : &s, &d);
            else
                SDL_RenderCopyExF(renderer, tex, &s, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        });
        return true;
    }

    pixman_image_t* compositeTargetImage() {
        SDL_Surface* t = softwareTarget();
        if (!t || SDL_MUSTLOCK(t)) return nullptr;
        if (!compositeTarget || compositePixels != t->pixels || compositeWidth != t->w ||
            compositeHeight != t->h || compositePitch != t->pitch) {
            if (compositeTarget) pixman_image_unref(compositeTarget);
            compositeTarget =
                pixman_image_create_bits(t->format->Amask ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, t->w, t->h,
                                         static_cast<std::uint32_t*>(t->pixels), t->pitch);
            compositePixels = t->pixels;
            compositeWidth = t->w, compositeHeight = t->h, compositePitch = t->pitch;
        }
        return compositeTarget;
    }

    pixman_image_t* maskImage(std::uint32_t pixel, bool components) {
        if (!mask) {
            mask = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &maskPixel, 4);
            if (!mask) return nullptr;
            pixman_image_set_repeat(mask, PIXMAN_REPEAT_NORMAL);
        }
        maskPixel = pixel;
        if (components != maskComponents) {
            pixman_image_set_component_alpha(mask, components ? 1 : 0);
            maskComponents = components;
        }
        return mask;
    }

    // The texels of s under the tint at the region images' top left; false for a region too large.
    bool tintedRegion(const Bitmap& px, const SDL_Rect& s, std::uint32_t tintRgb) {
        if (s.w > kRegionSide || s.h > kRegionSide || s.x < 0 || s.y < 0 || s.x + s.w > px.width() ||
            s.y + s.h > px.height())
            return false;
        if (!regionPlain) {
            regionPixels.assign(static_cast<std::size_t>(kRegionSide) * kRegionSide, 0);
            regionPlain = pixman_image_create_bits(PIXMAN_a8r8g8b8, kRegionSide, kRegionSide,
                                                   regionPixels.data(), kRegionSide * 4);
            regionMapped = pixman_image_create_bits(PIXMAN_a8r8g8b8, kRegionSide, kRegionSide,
                                                    regionPixels.data(), kRegionSide * 4);
            if (!regionPlain || !regionMapped) return false;
            pixman_image_set_filter(regionMapped, PIXMAN_FILTER_NEAREST, nullptr, 0);
            PremultipliedCopy::holdTransform(regionMapped);
        }
        for (int y = 0; y < s.h; ++y) {
            const std::uint8_t* t = px.data() + (static_cast<std::ptrdiff_t>(s.y + y) * px.width() + s.x) * 4;
            std::uint32_t* out = regionPixels.data() + static_cast<std::size_t>(y) * kRegionSide;
            for (int x = 0; x < s.w; ++x, t += 4) out[x] = PremultipliedCopy::texel(t, tintRgb);
        }
        return true;
    }

    pixman_image_t* shadeImage(std::uint32_t alpha) {
        if (!shade) {
            shade = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &shadePixel, 4);
            if (!shade) return nullptr;
            pixman_image_set_repeat(shade, PIXMAN_REPEAT_NORMAL);
        }
        shadePixel = alpha << 24;
        return shade;
    }

    // The batch texture premultiplied under a tint, made once per texture, tint and pixel change; null where
    // SDL's way stays cheaper. A tinted copy is made for a tint asked for again in a later frame (text,
    // tinted sprites), never for colours that change every frame (a tween, a flash) or from quad to quad
    // (particles), nor for a large texture (an atlas), which would cost far more than the quads it serves.
    PremultipliedCopy* copyFor(const std::shared_ptr<TextureSource>& source, std::uint32_t tint) {
        const std::uint64_t version = source->version();
        if (lastCopy && lastCopy->holds(tint, version)) return lastCopy;
        Entry& e = entryFor(source);
        PremultipliedCopy* copy = nullptr;
        for (const auto& c : e.premultiplied)
            if (c->tint() == tint) copy = c.get();
        if (!copy) {
            if (tint != 0xFFFFFF) {
                const Bitmap& px = source->pixels();
                const bool small = static_cast<double>(px.width()) * px.height() <= kMaxTintedCopyTexels;
                const bool steady = e.lastTintAsked == tint && e.lastTintFrame != frame;
                if (e.lastTintAsked != tint) e.lastTintAsked = tint, e.lastTintFrame = frame;
                if (!small || !steady) return nullptr;
            }
            if (e.premultiplied.size() < kCopiesPerTexture) {
                e.premultiplied.push_back(std::make_unique<PremultipliedCopy>());
                copy = e.premultiplied.back().get();
            } else {
                copy = e.premultiplied[e.nextReused++ % kCopiesPerTexture].get();
            }
        }
        if (!copy->holds(tint, version)) {
            source->normalise();
            copy->make(source->pixels(), tint, version);
        }
        lastCopy = copy;
        return copy;
    }

    // x * y / 255, rounded.
    static std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
        const std::uint32_t v = x * y + 128;
        return (v + (v >> 8)) >> 8;
    }

    // One axis of the map from target pixels to texels that SDL's nearest scaling uses (its 16.16 step, half
    // a step in), as pixman reads it: pixman samples at the pixel centre, rounded down just below a texel
    // edge. Mirrored, SDL scales first and flips the result.
    static void axisMap(int s0, int sw, int d0, int dw, bool mirrored, pixman_fixed_t& scale,
                        pixman_fixed_t& offset) {
        const std::int64_t inc = (static_cast<std::int64_t>(sw) << 16) / dw, half = inc / 2;
        auto floorHalf = [](std::int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
        const std::int64_t s = static_cast<std::int64_t>(s0) << 16;
        if (!mirrored) {
            scale = static_cast<pixman_fixed_t>(inc);
            offset = static_cast<pixman_fixed_t>(s - d0 * inc + half - floorHalf(inc + 1) + 1);
        } else {
            scale = static_cast<pixman_fixed_t>(-inc);
            offset = static_cast<pixman_fixed_t>(s + (dw - 1 + d0) * inc + half - floorHalf(1 - inc) + 1);
        }
    }

    // Target pixels to texels for a scaled or mirrored copy of s into the whole-pixel rectangle at (dx, dy).
    static pixman_transform_t placement(const SDL_Rect& s, int flip, int dx, int dy, int dw, int dh) {
        pixman_transform_t t{};
        axisMap(s.x, s.w, dx, dw, flip & SDL_FLIP_HORIZONTAL, t.matrix[0][0], t.matrix[0][2]);
        axisMap(s.y, s.h, dy, dh, flip & SDL_FLIP_VERTICAL, t.matrix[1][1], t.matrix[1][2]);
        t.matrix[2][2] = pixman_fixed_1;
        return t;
    }

    // A flat quad of one colour composited with pixman into the software target: normal and added blends,
    // plain copies of opaque texels, and black multiplied shadows (the same pixels as a normal blend of
    // black). The texels SDL's copy would take; blended values rounded rather than truncated. False where
    // SDL's way stays (plain colour, Screen, other multiplies, a target pixman cannot see).
    bool compositeFlat(const SDL_Rect& s, int flip, const SDL_FRect& d, SDL_Color c) {
        if (batchScreen || !batchSource) return false;
        const bool black = c.r == 0 && c.g == 0 && c.b == 0;
        pixman_op_t op = PIXMAN_OP_OVER;
        switch (batchMode) {
            case SDL_BLENDMODE_BLEND:
                break;
            case SDL_BLENDMODE_NONE:
                op = PIXMAN_OP_SRC;
                break;
            case SDL_BLENDMODE_ADD:
                op = PIXMAN_OP_ADD;
                break;
            case SDL_BLENDMODE_MUL:
                if (!black) return false;
                break;
            default:
                return false;
        }
        const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
        const int dw = static_cast<int>(d.w), dh = static_cast<int>(d.h);
        if (dx != d.x || dy != d.y || dw != d.w || dh != d.h) return false;
        pixman_image_t* target = compositeTargetImage();
        if (!target) return false;
        if (dw <= 0 || dh <= 0) return true;
        int x0 = dx, y0 = dy, x1 = dx + dw, y1 = dy + dh;
        if (clip) {
            x0 = std::max(x0, clip->x), y0 = std::max(y0, clip->y);
            x1 = std::min(x1, clip->x + clip->w), y1 = std::min(y1, clip->y + clip->h);
        }
        if (x0 >= x1 || y0 >= y1) return true;
        const bool add = op == PIXMAN_OP_ADD;
        const std::uint32_t rgb = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        // Black, blended or multiplied (a shadow): black through the texels' coverage, the same pixels as a
        // black copy under the alpha, with no tinted copy to make (an atlas gets none). A tint under a normal
        // blend is baked into the texels: a kept copy for a steady tint, else those of the quad's own region,
        // made anew for each quad (no copy to make, keep or grow for a tint that changes every frame). An
        // added quad scales each channel instead.
        const bool shadow = black && op == PIXMAN_OP_OVER;
        PremultipliedCopy* copy = copyFor(batchSource, add || shadow ? 0xFFFFFF : rgb);
        pixman_image_t *plain = regionPlain, *mapped = regionMapped;
        SDL_Rect from{0, 0, s.w, s.h};
        if (copy) {
            plain = copy->plain(), mapped = copy->mapped(), from = s;
        } else {
            if (shadow) return false;
            batchSource->normalise();
            if (!tintedRegion(batchSource->pixels(), s, rgb)) return false;
            plain = regionPlain, mapped = regionMapped;
        }
        const std::uint32_t a = c.a;
        pixman_image_t* m = nullptr;
        if (shadow)
            m = shadeImage(a);
        else if (add && (rgb != 0xFFFFFF || a < 255))
            m = maskImage(a << 24 | mul255(c.r, a) << 16 | mul255(c.g, a) << 8 | mul255(c.b, a), true);
        else if (!add && a < 255)
            m = maskImage(a * 0x01010101u, false);
        if (shadow && !m) return false;
        // The texels texel for pixel from `from`'s corner, or through the transform that scales or mirrors
        // them.
        const bool straight = flip == SDL_FLIP_NONE && s.w == dw && s.h == dh;
        pixman_image_t* texels = straight ? plain : mapped;
        const int tx = straight ? from.x + (x0 - dx) : x0, ty = straight ? from.y + (y0 - dy) : y0;
        if (!straight) {
            const pixman_transform_t t = placement(from, flip, dx, dy, dw, dh);
            pixman_image_set_transform(mapped, &t);
        }
        SDL_RenderFlush(renderer);  // what SDL has queued comes first
        if (shadow)                 // the shade is the source, the texels its coverage
            pixman_image_composite32(op, m, texels, target, 0, 0, tx, ty, x0, y0, x1 - x0, y1 - y0);
        else
            pixman_image_composite32(op, texels, m, target, tx, ty, 0, 0, x0, y0, x1 - x0, y1 - y0);
        return true;
    }

    // The common case the general path below handles too, in fewer steps: an axis-aligned quad, not mirrored,
    // of one colour, inside the clip. The same rectangles, computed the same way, so the same pixels.
    bool copyUpright(const std::array<Point, 4>& d, const std::array<Point, 4>& uv,
                     const std::array<std::uint32_t, 4>& colors, Uint8 alpha) {
        if (colors[1] != colors[0] || colors[2] != colors[0] || colors[3] != colors[0]) return false;
        if (d[0].y != d[1].y || d[1].x != d[2].x || d[2].y != d[3].y || d[3].x != d[0].x ||
            !(d[0].x < d[1].x) || !(d[0].y < d[3].y))
            return false;
        if (uv[0].y != uv[1].y || uv[1].x != uv[2].x || uv[2].y != uv[3].y || uv[3].x != uv[0].x)
            return false;
        const double l = floorOf(d[0].x + 0.5), t = floorOf(d[0].y + 0.5);
        const double r = floorOf(d[1].x + 0.5), b = floorOf(d[3].y + 0.5);
        if (l >= r || t >= b) return true;  // less than a pixel: nothing
        if (clip && (l < clip->x || t < clip->y || r > clip->x + clip->w || b > clip->y + clip->h))
            return false;
        // The general path's texture coordinates at the quad's own corners (0 and 1 of the way across).
        const SDL_FPoint uvTl{static_cast<float>(uv[0].x), static_cast<float>(uv[0].y)};
        const SDL_FPoint uvBr{static_cast<float>(uv[0].x + (uv[1].x - uv[0].x) + (uv[3].x - uv[0].x)),
                              static_cast<float>(uv[0].y + (uv[1].y - uv[0].y) + (uv[3].y - uv[0].y))};
        const std::uint32_t c = colors[0];
        const SDL_Color color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                              alpha};
        const float fl = static_cast<float>(l), ft = static_cast<float>(t);
        return copyFlat(uvTl, uvBr, SDL_FRect{fl, ft, static_cast<float>(r) - fl, static_cast<float>(b) - ft},
                        color);
    }

    // The surface SDL's software renderer draws into, when its pixels are 32-bit xRGB; null otherwise.
    SDL_Surface* softwareTarget() const {
        SDL_Surface* target = surface ? surface : (window ? SDL_GetWindowSurface(window) : nullptr);
        if (!target || target->format->BytesPerPixel != 4 || target->format->Rmask != 0xFF0000u ||
            target->format->Gmask != 0xFF00u || target->format->Bmask != 0xFFu)
            return nullptr;
        return target;
    }

    // A turned or sheared parallelogram of one colour, blended normally or added, drawn span by span into the
    // target surface with nearest sampling and SDL's blend arithmetic. SDL's own ways cost far more for
    // these: its triangles go through a generic per-pixel blitter, and a turned copy scales, turns and blends
    // the whole bounding box (five times a long diagonal beam's area). False where it does not apply.
    bool rasterTurned(const TextureSource& src, const std::array<Point, 4>& d, const std::array<Point, 4>& uv,
                      const std::array<std::uint32_t, 4>& colors, Uint8 alpha) {
        // No blend (an opaque texture at full alpha) is a copy; other texels left to SDL.
        const bool copy = batchMode == SDL_BLENDMODE_NONE;
        if (copy && (alpha != 255 || !src.opaque())) return false;
        if (colors[1] != colors[0] || colors[2] != colors[0] || colors[3] != colors[0]) return false;
        // A black multiply (a shadow) darkens as much as a black blend: dst * (1 - a).
        const bool shadow = batchMode == SDL_BLENDMODE_MUL && (colors[0] & 0xFFFFFF) == 0;
        if (batchScreen ||
            (!copy && !shadow && batchMode != SDL_BLENDMODE_BLEND && batchMode != SDL_BLENDMODE_ADD))
            return false;
        if (uv[1].y != uv[0].y || uv[3].x != uv[0].x || uv[2].x != uv[1].x || uv[2].y != uv[3].y)
            return false;
        const Point ex{d[1].x - d[0].x, d[1].y - d[0].y}, ey{d[3].x - d[0].x, d[3].y - d[0].y};
        const double det = ex.x * ey.y - ex.y * ey.x;
        const double size = std::max(std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y));
        if (!std::isfinite(det) || std::fabs(det) <= kRectSlack * size * size)
            return true;  // a line: nothing
        if (std::fabs(d[0].x + ex.x + ey.x - d[2].x) > kRectSlack * size ||
            std::fabs(d[0].y + ex.y + ey.y - d[2].y) > kRectSlack * size)
            return false;
        SDL_Surface* target = softwareTarget();
        if (!target) return false;
        const Bitmap& px = src.pixels();
        if (px.empty()) return true;
        const int tw = px.width(), th = px.height();
        // Texels across the quad: u along the first edge, v along the second.
        const double u0 = uv[0].x * tw, du = (uv[1].x - uv[0].x) * tw;
        const double v0 = uv[0].y * th, dv = (uv[3].y - uv[0].y) * th;
        const int uLo = std::clamp(static_cast<int>(floorOf(std::min(u0, u0 + du))), 0, tw - 1);
        const int uHi = std::clamp(static_cast<int>(std::ceil(std::max(u0, u0 + du))) - 1, 0, tw - 1);
        const int vLo = std::clamp(static_cast<int>(floorOf(std::min(v0, v0 + dv))), 0, th - 1);
        const int vHi = std::clamp(static_cast<int>(std::ceil(std::max(v0, v0 + dv))) - 1, 0, th - 1);
        // Fractions across each edge for a screen point: f = M^-1 (p - d0), M = [ex ey].
        const double fxdx = ey.y / det, fxdy = -ey.x / det, fydx = -ex.y / det, fydy = ex.x / det;
        SDL_Rect area{0, 0, target->w, target->h};
        if (clip) SDL_IntersectRect(&area, &*clip, &area);
        double top = d[0].y, bottom = d[0].y;
        for (const Point& p : d) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        const int y0 = std::max(area.y, static_cast<int>(floorOf(top)));
        const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(bottom)));
        if (y0 >= y1 || area.w <= 0) return true;
        SDL_RenderFlush(renderer);  // what SDL has queued comes first
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
        const std::uint32_t c = colors[0];
        const unsigned modR = (c >> 16) & 0xFF, modG = (c >> 8) & 0xFF, modB = c & 0xFF, modA = alpha;
        const bool add = batchMode == SDL_BLENDMODE_ADD;
        const std::uint32_t mods = modR << 24 | modG << 16 | modB << 8 | modA;
        const SDL_Rect region{uLo, vLo, uHi - uLo + 1, vHi - vLo + 1};
        const std::uint32_t* pre = premultipliedRegion(px, region, mods, std::fabs(det));
        // Along a row, f = base + t * slope with t = x + 0.5 - d0.x; inside while both fractions are in [0,
        // 1).
        const double invX = fxdx != 0 ? 1 / fxdx : 0, invY = fydx != 0 ? 1 / fydx : 0;
        auto ceilOf = [](double v) { return -floorOf(-v); };
        constexpr double kFixed = 65536;  // texel steps in 16.16 fixed point
        // Rounded to the nearest step, without the library call (values stay far inside 64 bits).
        auto fixed = [](double v) { return static_cast<std::int64_t>(v + (v < 0 ? -0.5 : 0.5)); };
        for (int y = y0; y < y1; ++y) {
            const double py = y + 0.5 - d[0].y;
            double lo = area.x, hi = area.x + area.w;
            auto within = [&](double base, double slope, double inverse) {
                if (slope == 0) {
                    if (base < 0 || base >= 1) hi = lo;
                    return;
                }
                double from = -base * inverse, to = (1 - base) * inverse;
                if (from > to) std::swap(from, to);
                lo = std::max(lo, ceilOf(from + d[0].x - 0.5));
                hi = std::min(hi, ceilOf(to + d[0].x - 0.5));
            };
            within(py * fxdy, fxdx, invX);
            within(py * fydy, fydx, invY);
            if (lo >= hi) continue;
            const int xa = static_cast<int>(lo), xb = static_cast<int>(hi);
            const double t = xa + 0.5 - d[0].x;
            std::int64_t u = fixed((u0 + (py * fxdy + t * fxdx) * du) * kFixed);
            std::int64_t v = fixed((v0 + (py * fydy + t * fydx) * dv) * kFixed);
            const std::int64_t su = fixed(fxdx * du * kFixed), sv = fixed(fydx * dv * kFixed);
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * target->pitch);
            // One loop a way of reading texels and a blend, so the choices are made once a row. Untinted
            // opaque texels and black ones (shadows) premultiply with fewer steps, to the same values.
            auto loop = [&](auto fetch, auto blend) {
                for (int x = xa; x < xb; ++x, u += su, v += sv) {
                    const int iu = std::clamp(static_cast<int>(u >> 16), uLo, uHi);
                    const int iv = std::clamp(static_cast<int>(v >> 16), vLo, vHi);
                    blend(row[x], fetch(iu, iv));
                }
            };
            auto at = [&](int iu, int iv) {
                return px.data() + (static_cast<std::ptrdiff_t>(iv) * tw + iu) * 4;
            };
            auto span = [&](auto blend) {
                if (pre)
                    loop(
                        [&](int iu, int iv) {
                            return pre[static_cast<std::size_t>(iv - vLo) * region.w + (iu - uLo)];
                        },
                        blend);
                else if (mods == 0xFFFFFFFFu)
                    loop([&](int iu, int iv) { return premultiplyUntinted(at(iu, iv)); }, blend);
                else if ((mods >> 8) == 0)
                    loop([&](int iu, int iv) { return (at(iu, iv)[3] * mods / 255) << 24; }, blend);
                else
                    loop([&](int iu, int iv) { return premultiply(at(iu, iv), mods); }, blend);
            };
            if (copy)
                span([](std::uint32_t& dst, std::uint32_t texel) { dst = texel; });
            else if (add)
                span([](std::uint32_t& dst, std::uint32_t texel) {
                    if ((texel >> 24) == 0) return;
                    const std::uint32_t r = std::min(255u, ((texel >> 16) & 0xFF) + ((dst >> 16) & 0xFF));
                    const std::uint32_t g = std::min(255u, ((texel >> 8) & 0xFF) + ((dst >> 8) & 0xFF));
                    const std::uint32_t b = std::min(255u, (texel & 0xFF) + (dst & 0xFF));
                    dst = (dst & 0xFF000000u) | r << 16 | g << 8 | b;
                });
            else
                span([](std::uint32_t& dst, std::uint32_t texel) {
                    const std::uint32_t sa = texel >> 24;
                    if (sa == 0) return;
                    // dst * (255 - a) / 255 for two channels at once; exact, and no channel carries over.
                    const std::uint32_t keep = 255 - sa;
                    std::uint32_t rb = (dst & 0x00FF00FFu) * keep, ag = ((dst >> 8) & 0x00FF00FFu) * keep;
                    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                    ag = ((ag + 0x00010001u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                    dst = texel + (rb | ag << 8);
                });
        }
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return true;
    }

    // A turned, mirrored or scaled rectangle of one colour showing a whole-texel rectangle of its texture:
    // one turned copy. False for anything else.
    bool drawTurnedNow(const TextureSource& src, const std::array<Point, 4>& d,
                       const std::array<Point, 4>& uv, const std::array<std::uint32_t, 4>& colors,
                       Uint8 alpha) {
        if (colors[1] != colors[0] || colors[2] != colors[0] || colors[3] != colors[0]) return false;
        const Point ex{d[1].x - d[0].x, d[1].y - d[0].y}, ey{d[3].x - d[0].x, d[3].y - d[0].y};
        const double w = std::hypot(ex.x, ex.y), h = std::hypot(ey.x, ey.y);
        if (w <= 0 || h <= 0) return true;  // nothing to draw
        const double slack = kRectSlack * std::max(w, h);
        if (std::fabs(ex.x * ey.x + ex.y * ey.y) > slack * std::min(w, h) ||
            std::fabs(d[0].x + ex.x + ey.x - d[2].x) > slack ||
            std::fabs(d[0].y + ex.y + ey.y - d[2].y) > slack)
            return false;
        // Texture rows along the first edge, columns along the second.
        if (uv[1].y != uv[0].y || uv[3].x != uv[0].x || uv[2].x != uv[1].x || uv[2].y != uv[3].y)
            return false;
        const double texw = std::max(1, src.pixels().width()), texh = std::max(1, src.pixels().height());
        const double sx0 = std::min(uv[0].x, uv[1].x) * texw, sx1 = std::max(uv[0].x, uv[1].x) * texw;
        const double sy0 = std::min(uv[0].y, uv[3].y) * texh, sy1 = std::max(uv[0].y, uv[3].y) * texh;
        auto whole = [](double v) { return std::fabs(v - std::round(v)) <= kTexelSlack; };
        if (!whole(sx0) || !whole(sx1) || !whole(sy0) || !whole(sy1)) return false;
        const SDL_Rect s{static_cast<int>(std::lround(sx0)), static_cast<int>(std::lround(sy0)),
                         static_cast<int>(std::lround(sx1 - sx0)), static_cast<int>(std::lround(sy1 - sy0))};
        if (s.w <= 0 || s.h <= 0) return true;
        int flip = SDL_FLIP_NONE;
        if (uv[1].x < uv[0].x) flip ^= SDL_FLIP_HORIZONTAL;
        if (uv[3].y < uv[0].y) flip ^= SDL_FLIP_VERTICAL;
        if (ex.x * ey.y - ex.y * ey.x < 0) flip ^= SDL_FLIP_VERTICAL;  // mirrored on screen
        // SDL truncates the destination's position and size apart: hand it whole pixels around the centre.
        const double cx = (d[0].x + d[2].x) / 2, cy = (d[0].y + d[2].y) / 2;
        const double wi = std::round(w), hi = std::round(h);
        if (wi <= 0 || hi <= 0) return true;
        const SDL_FRect dst{static_cast<float>(std::floor(cx - wi / 2 + 0.5)),
                            static_cast<float>(std::floor(cy - hi / 2 + 0.5)), static_cast<float>(wi),
                            static_cast<float>(hi)};
        const double angle = std::atan2(ex.y, ex.x) * 180 / std::numbers::pi;
        const std::uint32_t c = colors[0];
        const SDL_Color color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c),
                              alpha};
        eachPass(color, [&](bool inverse, SDL_BlendMode mode, SDL_Color pass) {
            SDL_Texture* tex = modulatedTexture(inverse, mode, pass);
            if (!tex) return;
            SDL_RenderCopyExF(renderer, tex, &s, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        });
        return true;
    }

    void addQuad(const std::shared_ptr<TextureSource>& source, const std::array<Point, 4>& device,
                 const std::array<Point, 4>& uv, const std::array<std::uint32_t, 4>& colors, double alpha,
                 BlendMode mode) {
        const bool screen = mode == BlendMode::Screen;
        // Opaque texels at full alpha cover what is below whatever the blend: a plain copy, which skips
        // reading the destination (SDL's software blit becomes a row copy, a GL driver skips blending).
        const SDL_BlendMode m = mode == BlendMode::Normal && alpha >= 1 && (source ? source->opaque() : true)
                                    ? SDL_BLENDMODE_NONE
                                    : sdlMode(mode);
        // Textured Screen bakes the tint into its inverted copy: one tint a batch.
        const std::uint32_t tint = screen && source ? colors[0] : 0xFFFFFF;
        const bool sameBatch =
            source == batchSource && screen == batchScreen && m == batchMode && tint == batchTint;
        if (software) {
            if (!batchOpen || !sameBatch) {
                calls += screen ? 2 : 1;
                openBatch();
            }
        } else if (!vertices.empty() && !sameBatch) {
            flush();
        }
        batchTint = tint;
        if (!sameBatch) batchSource = source;
        batchScreen = screen;
        batchMode = m;
        const TextureSource& src = source ? *source : *white;
        const int base = static_cast<int>(vertices.size());
        const Uint8 a = toByte(alpha);
        if (software && copyUpright(device, uv, colors, a)) return;
        auto makeVertex = [&](Point p, Point t, std::uint32_t c) {
            return SDL_Vertex{
                SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)},
                SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), a},
                SDL_FPoint{static_cast<float>(t.x), static_cast<float>(t.y)}};
        };
        auto vertex = [&](Point p, Point t, std::uint32_t c) { vertices.push_back(makeVertex(p, t, c)); };
        // SDL's software renderer draws axis-aligned quads as plain copies and then ignores mirrored
        // positions and turned texture coordinates: hand it such quads top-left first, mirrored through the
        // coordinates only.
        const bool flat = device[0].y == device[1].y && device[1].x == device[2].x &&
                          device[2].y == device[3].y && device[3].x == device[0].x;
        const bool upright = device[0].x == device[1].x && device[1].y == device[2].y &&
                             device[2].x == device[3].x && device[3].y == device[0].y;
        if (flat || upright) {
            double l = device[0].x, t = device[0].y, r = l, b = t;
            for (const Point& p : device)
                l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
            if (l == r || t == b) return;
            std::array<std::size_t, 4> at{};  // screen corner -> quad corner
            for (std::size_t i = 0; i < 4; ++i) {
                const bool right = device[i].x == r, bottom = device[i].y == b;
                at[bottom ? (right ? 2 : 3) : (right ? 1 : 0)] = i;
            }
            if (flat) {
                // Clipped here: SDL clips a stretched copy by shrinking its source rect, which rounds a
                // stretched texel away.
                const Point uvTl = uv[at[0]], uvTr = uv[at[1]], uvBl = uv[at[3]];
                // SDL copies whole texels: a cut through the one texel stretched across an axis (a whole 1 x
                // 1 texture, or a 9-slice strip of an atlas) would leave none, and SDL would fill the rect
                // untextured. Along such an axis every part of the quad shows that texel whole.
                const double texW = src.pixels().width(), texH = src.pixels().height();
                auto texels = [&](Point d) { return std::hypot(d.x * texW, d.y * texH); };
                const bool oneTexelX = texels({uvTr.x - uvTl.x, uvTr.y - uvTl.y}) <= 1 + 1e-9;
                const bool oneTexelY = texels({uvBl.x - uvTl.x, uvBl.y - uvTl.y}) <= 1 + 1e-9;
                // Edges snap to device px one by one, so quads that touch still touch (SDL would truncate
                // the position and the size separately).
                const double sl = std::floor(l + 0.5), st = std::floor(t + 0.5);
                const double sr = std::floor(r + 0.5), sb = std::floor(b + 0.5);
                if (sl >= sr || st >= sb) return;
                l = sl, t = st, r = sr, b = sb;
                double cl = l, ct = t, cr = r, cb = b;
                if (clip) {
                    cl = std::max(l, double(clip->x)), ct = std::max(t, double(clip->y));
                    cr = std::min(r, double(clip->x + clip->w)), cb = std::min(b, double(clip->y + clip->h));
                    if (cl >= cr || ct >= cb) return;
                }
                auto uvAt = [&](double x, double y) {
                    const double fx = oneTexelX ? (x == cl ? 0.0 : 1.0) : (x - l) / (r - l);
                    const double fy = oneTexelY ? (y == ct ? 0.0 : 1.0) : (y - t) / (b - t);
                    return Point{uvTl.x + fx * (uvTr.x - uvTl.x) + fy * (uvBl.x - uvTl.x),
                                 uvTl.y + fx * (uvTr.y - uvTl.y) + fy * (uvBl.y - uvTl.y)};
                };
                const Point screen[4] = {{cl, ct}, {cr, ct}, {cr, cb}, {cl, cb}};
                if (software) {
                    std::array<SDL_Vertex, 4> quad{};
                    for (std::size_t k = 0; k < 4; ++k)
                        quad[k] = makeVertex(screen[k], uvAt(screen[k].x, screen[k].y), colors[at[k]]);
                    drawFlatNow(quad);
                    return;
                }
                for (std::size_t k = 0; k < 4; ++k)
                    vertex(screen[k], uvAt(screen[k].x, screen[k].y), colors[at[k]]);
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                return;
            }
        }
        if (software) {
            if (source) source->normalise();
            if (!rasterTurned(src, device, uv, colors, a) && !drawTurnedNow(src, device, uv, colors, a)) {
                // Sheared, or shaded corner by corner: two triangles.
                for (std::size_t i = 0; i < 4; ++i) vertex(device[i], uv[i], colors[i]);
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                drawGeometryNow();
            }
            return;
        }
        // A fan around the centre, which the software renderer rasterises as triangles.
        for (std::size_t i = 0; i < 4; ++i) vertex(device[i], uv[i], colors[i]);
        const Point centre{(device[0].x + device[2].x) / 2, (device[0].y + device[2].y) / 2};
        const Point centreUv{(uv[0].x + uv[2].x) / 2, (uv[0].y + uv[2].y) / 2};
        std::uint32_t mix = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            std::uint32_t sum = 0;
            for (std::uint32_t c : colors) sum += (c >> shift) & 0xFF;
            mix |= ((sum + 2) / 4) << shift;
        }
        vertex(centre, centreUv, mix);
        for (int k : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices.push_back(base + k);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

const std::vector<std::string>& SdlRenderer::profiles() {
    static const std::vector<std::string> list = {"accelerated", "software"};
    return list;
}

const std::string& SdlRenderer::profile() const {
    return impl_->profile;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, Size stage, int width,
                                                       int height, bool fullscreen,
                                                       const std::string& profile) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("No renderer available: cannot start video (") + SDL_GetError() +
                                 ")");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The software renderer's picture goes to the X window as it is: by default SDL copies it into a texture
    // of a GL context and draws that, which on a machine without a graphics card costs twice the drawing.
    // Only X11 here: a video driver without a window framebuffer of its own needs the texture.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string_view(video) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto impl = std::make_unique<Impl>();
    impl->stage = stage;
    impl->ownsVideo = true;
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl->window)
        throw std::runtime_error(std::string("No renderer available: cannot open a window (") +
                                 SDL_GetError() + ")");
    // A profile is tested by making a renderer with it: SDL lists drivers that can still fail to start.
    auto tryProfile = [&](const std::string& name) {
        // Presenting in step with the display keeps a still screen from drawing hundreds of frames a second.
        const Uint32 rendererFlags = (name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                                     SDL_RENDERER_PRESENTVSYNC;
        impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
        if (impl->renderer) impl->profile = name;
        return impl->renderer != nullptr;
    };
    if (profile == "auto") {
        std::string names;
        for (const std::string& p : profiles()) names += (names.empty() ? "" : ", ") + p;
        log::debug("Graphics profiles: " + names + "; test delay " + std::to_string(kProfileTestDelayMs) +
                   " ms");
        for (const std::string& p : profiles()) {
            if (tryProfile(p)) {
                log::debug("Graphics profile " + p + " is supported");
                break;
            }
            log::debug("Graphics profile " + p + " is not supported (" + SDL_GetError() + ")");
        }
    } else {
        tryProfile(profile);
    }
    if (!impl->renderer)
        throw std::runtime_error(std::string("No renderer available: no graphics profile is supported (") +
                                 SDL_GetError() + ")");
    SDL_RendererInfo info{};
    impl->software = SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    impl->refreshSize();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size stage) {
    return createHeadless(stage, static_cast<int>(stage.width), static_cast<int>(stage.height));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(Size stage, int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->stage = stage;
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface)
        throw std::runtime_error(std::string("Headless renderer: no surface (") + SDL_GetError() + ")");
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) throw std::runtime_error(std::string("Headless renderer: ") + SDL_GetError());
    impl->software = true;
    impl->updateSize(width, height);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

bool SdlRenderer::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        log::engine("display: graphics context lost, uploading the textures again");
        recover();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        impl_->refreshSize();
        return true;
    }
    return false;
}

bool SdlRenderer::headless() const {
    return impl_->window == nullptr;
}

std::string SdlRenderer::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "";
}

bool SdlRenderer::vsync() const {
    SDL_RendererInfo info{};
    return impl_->window && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

double SdlRenderer::refreshRate() const {
    if (!impl_->window) return 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

int SdlRenderer::deviceWidth() const {
    return impl_->width;
}
int SdlRenderer::deviceHeight() const {
    return impl_->height;
}
Size SdlRenderer::stageSize() const {
    return impl_->stage;
}
Rect SdlRenderer::viewport() const {
    return impl_->view;
}
double SdlRenderer::stageScale() const {
    return impl_->scale;
}

void SdlRenderer::clear() {
    if (impl_->window) impl_->refreshSize();
    impl_->vertices.clear();
    impl_->indices.clear();
    impl_->calls = 0;
    impl_->batchOpen = false;
    impl_->setClip(nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::drawStage(Stage& stage) {
    impl_->flush();
    ++impl_->frame;
    const SDL_Rect clip = roundRect(impl_->view);
    impl_->setClip(&clip);
    if (stage.color() != 0) fillRect(impl_->view, stage.color(), 1);
    if (stage.visible()) {
        RenderState root;
        root.blendMode = BlendMode::Normal;
        stage.render(*this, root);
    }
    impl_->setClip(nullptr);
}

void SdlRenderer::present() {
    impl_->flush();
    if (impl_->captureRequested) {
        impl_->capture = readPixels();
        impl_->captureRequested = false;
    }
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
}

void SdlRenderer::drawQuad(const Texture* texture, const std::array<Point, 4>& corners,
                           const std::array<std::uint32_t, 4>& colors, double alpha, BlendMode mode) {
    const Rect& v = impl_->view;
    const double s = impl_->scale;
    std::array<Point, 4> device{};
    double l = v.x + corners[0].x * s, t = v.y + corners[0].y * s, r = l, b = t;
    for (std::size_t i = 0; i < 4; ++i) {
        device[i] = {v.x + corners[i].x * s, v.y + corners[i].y * s};
        l = std::min(l, device[i].x), r = std::max(r, device[i].x);
        t = std::min(t, device[i].y), b = std::max(b, device[i].y);
    }
    // Wholly outside what may be drawn (the clip, else the device): nothing to do.
    const auto& clip = impl_->clip;
    if (r <= (clip ? clip->x : 0) || b <= (clip ? clip->y : 0) ||
        l >= (clip ? clip->x + clip->w : impl_->width) || t >= (clip ? clip->y + clip->h : impl_->height))
        return;
    // Blended or added at an alpha that rounds to 0: no pixel changes.
    if (alpha * 255 < 0.5 && (mode == BlendMode::Normal || mode == BlendMode::Auto || mode == BlendMode::Add))
        return;
    static const std::shared_ptr<TextureSource> none;
    static constexpr std::array<Point, 4> plainUv{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
    if (mode == BlendMode::Auto) mode = BlendMode::Normal;
    if (texture)
        impl_->addQuad(texture->source(), device, texture->uvs(), colors, alpha, mode);
    else
        impl_->addQuad(none, device, plainUv, colors, alpha, mode);
}

std::optional<Rect> SdlRenderer::drawableArea() const {
    const auto& clip = impl_->clip;
    const Rect device = clip ? Rect{double(clip->x), double(clip->y), double(clip->w), double(clip->h)}
                             : Rect{0, 0, double(impl_->width), double(impl_->height)};
    const Rect& v = impl_->view;
    const double s = impl_->scale;
    if (!(s > 0)) return std::nullopt;
    return Rect{(device.x - v.x) / s, (device.y - v.y) / s, device.width / s, device.height / s};
}

void SdlRenderer::fillRect(const Rect& r, std::uint32_t rgb, double alpha) {
    impl_->addQuad(
        nullptr,
        {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}},
        {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}}, {rgb, rgb, rgb, rgb}, alpha, BlendMode::Normal);
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& r, double alpha) {
    const std::uint32_t white = 0xFFFFFF;
    impl_->addQuad(
        texture.source(),
        {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}},
        texture.uvs(), {white, white, white, white}, alpha, BlendMode::Normal);
}

void SdlRenderer::setClip(const Rect& r) {
    const SDL_Rect clip = roundRect(r);
    impl_->setClip(&clip);
}

void SdlRenderer::clearClip() {
    impl_->setClip(nullptr);
}

void SdlRenderer::requestCapture() {
    impl_->captureRequested = true;
}

bool SdlRenderer::captureRequested() const {
    return impl_->captureRequested;
}

std::optional<Bitmap> SdlRenderer::takeCapture() {
    std::optional<Bitmap> out = std::move(impl_->capture);
    impl_->capture.reset();
    return out;
}

Bitmap SdlRenderer::readPixels() {
    impl_->flush();
    Bitmap out(impl_->width, impl_->height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0)
        log::engine(std::string("display: cannot read the frame: ") + SDL_GetError());
    // A screen is opaque: a picture copied without blending may leave its alpha in the frame.
    std::uint8_t* px = out.data();
    for (std::size_t i = 3; i < static_cast<std::size_t>(out.pitch()) * out.height(); i += 4) px[i] = 255;
    return out;
}

void SdlRenderer::resize(int w, int h) {
    impl_->flush();
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, w, h);
        impl_->refreshSize();
        return;
    }
    // Headless: a new surface of the new size, and a renderer on it.
    impl_->dropTextures();
    SDL_DestroyRenderer(impl_->renderer);
    SDL_FreeSurface(impl_->surface);
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
    if (!impl_->renderer) throw std::runtime_error(std::string("Headless renderer: ") + SDL_GetError());
    impl_->clip.reset();
    impl_->updateSize(w, h);
}

void SdlRenderer::recover() {
    impl_->flush();
    impl_->dropTextures();
}

std::size_t SdlRenderer::drawCalls() const {
    return impl_->calls;
}

}  // namespace eng
