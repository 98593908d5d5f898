#include "engine/display/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"

namespace eng {

namespace {

Uint8 toByte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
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
    // One uploaded source; the weak pointer tells a reused address from the same source.
    struct Entry {
        std::weak_ptr<TextureSource> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        // Premultiplied 255 - c*tint by tint, for the first pass of Screen.
        std::map<std::uint32_t, std::pair<SDL_Texture*, std::uint64_t>> inverted;

        void destroy() {
            if (texture) SDL_DestroyTexture(texture);
            for (auto& [tint, inv] : inverted) SDL_DestroyTexture(inv.first);
            texture = nullptr;
            inverted.clear();
        }
    };

    SDL_Window* window = nullptr;
    bool ownsVideo = false;            // the window build started SDL's video and stops it again
    std::string profile = "software";  // the graphics profile drawn with
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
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
    std::size_t calls = 0;
    bool captureRequested = false;
    std::optional<Bitmap> capture;
    std::vector<std::uint8_t> scratch;
    std::optional<SDL_Rect> clip;

    ~Impl() {
        dropTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void dropTextures() {
        for (auto& [key, e] : cache) e.destroy();
        cache.clear();
    }

    void updateSize(int w, int h) {
        width = w;
        height = h;
        view = Renderer::letterbox(w, h);
        scale = std::min(w / Stage::kWidth, h / Stage::kHeight);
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
        if (r)
            clip = *r;
        else
            clip.reset();
        SDL_RenderSetClipRect(renderer, r);
    }

    void addQuad(const std::shared_ptr<TextureSource>& source, const std::array<Point, 4>& device,
                 const std::array<Point, 4>& uv, const std::array<std::uint32_t, 4>& colors, double alpha,
                 BlendMode mode) {
        const bool screen = mode == BlendMode::Screen;
        const SDL_BlendMode m = sdlMode(mode);
        // Textured Screen bakes the tint into its inverted copy: one tint a batch.
        const std::uint32_t tint = screen && source ? colors[0] : 0xFFFFFF;
        if (!vertices.empty() &&
            (source != batchSource || screen != batchScreen || m != batchMode || tint != batchTint))
            flush();
        batchTint = tint;
        batchSource = source;
        batchScreen = screen;
        batchMode = m;
        const TextureSource& src = source ? *source : *white;
        const int base = static_cast<int>(vertices.size());
        const Uint8 a = toByte(alpha);
        auto vertex = [&](Point p, Point t, std::uint32_t c) {
            vertices.push_back(SDL_Vertex{
                SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)},
                SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), a},
                SDL_FPoint{static_cast<float>(t.x), static_cast<float>(t.y)}});
        };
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
                for (std::size_t k = 0; k < 4; ++k)
                    vertex(screen[k], uvAt(screen[k].x, screen[k].y), colors[at[k]]);
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
                return;
            }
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

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width, int height,
                                                       bool fullscreen, const std::string& profile) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("No renderer available: cannot start video (") + SDL_GetError() +
                                 ")");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    auto impl = std::make_unique<Impl>();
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
        const Uint32 rendererFlags = name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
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
    impl->refreshSize();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height) {
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface)
        throw std::runtime_error(std::string("Headless renderer: no surface (") + SDL_GetError() + ")");
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) throw std::runtime_error(std::string("Headless renderer: ") + SDL_GetError());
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

int SdlRenderer::deviceWidth() const {
    return impl_->width;
}
int SdlRenderer::deviceHeight() const {
    return impl_->height;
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
    impl_->setClip(nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
}

void SdlRenderer::drawStage(Stage& stage) {
    impl_->flush();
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
    for (std::size_t i = 0; i < 4; ++i) device[i] = {v.x + corners[i].x * s, v.y + corners[i].y * s};
    static const std::shared_ptr<TextureSource> none;
    static constexpr std::array<Point, 4> plainUv{Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}};
    if (mode == BlendMode::Auto) mode = BlendMode::Normal;
    if (texture)
        impl_->addQuad(texture->source(), device, texture->uvs(), colors, alpha, mode);
    else
        impl_->addQuad(none, device, plainUv, colors, alpha, mode);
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
