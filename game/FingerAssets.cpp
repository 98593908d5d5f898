/*
 * Looks up textures, clips, fonts and particle systems by name in one engine asset manager that
 * the session owns. startIn places the object in the slot, setup may change the scale factor, and
 * enqueueAll then builds the sprite folder's name from that factor, so the calls belong in that
 * order. The static look-ups reach the same manager through instance(). A missing clip or particle
 * configuration still yields an object the caller can use, while getTexture hands back null and
 * leaves the check to its caller.
 */
#include "game/FingerAssets.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "engine/anim/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/CustomRenderer.hpp"
#include "game/Session.hpp"

namespace game {
namespace {

ServiceSlot<FingerAssets> slot("FingerAssets");

// Stands where a missing picture would: callers may add, size and move it, and nothing shows.
std::shared_ptr<eng::Image> emptyImage() {
    // Made anew at each call, so one caller moving or sizing its image disturbs no other.
    auto image = std::make_shared<eng::Image>(eng::Texture::solid(0, 0, 0x000000, 0));
    image->setVisible(false);
    return image;
}

}  // namespace

FingerAssets::FingerAssets(Key) {
    // startIn builds the object before it hands it to the slot, so this finds only an earlier
    // manager, never the one being constructed.
    if (slot.find()) {
        throw std::logic_error(
            "FingerAssets is a singleton and has been initialized already... use instance's getter");
    }
    manager_.setRootFolder(eng::AssetManager::programFolder());
}

FingerAssets& FingerAssets::instance() {
    return slot.get();
}

void FingerAssets::startIn(Session& session) {
    session.start(slot, std::make_unique<FingerAssets>(Key{}));
}

void FingerAssets::setup(bool verbose, double scaleFactor) {
    // 0 means "keep the present factor". Likewise verbose can only switch the log on here: false
    // leaves it as it was.
    if (scaleFactor != 0) manager_.setScaleFactor(scaleFactor);
    if (verbose) manager_.setVerbose(true);
}

std::string FingerAssets::spriteFolder(double scaleFactor) {
    return eng::AssetManager::spriteFolder(scaleFactor);
}

void FingerAssets::enqueueAll() {
    for (const auto folder : FOLDERS) manager_.enqueue(std::string(folder), 1.0);
    // The factor is read at this moment; changing it afterwards does not alter the folder already
    // queued.
    manager_.enqueue(spriteFolder(manager_.scaleFactor()));
}

std::vector<double> FingerAssets::shippedFactors() const {
    namespace fs = std::filesystem;
    std::vector<double> out;
    // Errors go to ec instead of being thrown, so a missing sprites folder ends the loop at once
    // and gives an empty list.
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(manager_.rootFolder()) / "assets/sprites", ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test drops a folder called just "x", which has no number before the suffix.
        if (!it->is_directory(ec) || name.size() < 2 || name.back() != 'x') continue;
        double factor = 0;
        // Everything before the final x must be a number. "1.5x" parses to 1.5 with ptr at the x
        // and is kept; "1.5ax" stops at the a, so ptr falls short and the folder is skipped.
        const auto [ptr, err] = std::from_chars(name.data(), name.data() + name.size() - 1, factor);
        if (err == std::errc() && ptr == name.data() + name.size() - 1 && factor > 0) out.push_back(factor);
    }
    std::sort(out.begin(), out.end());
    return out;
}

double FingerAssets::folderFactor(double deviceScale, const std::vector<double>& shipped) {
    if (shipped.empty()) return 1;
    // Starting from the smallest makes it the fallback. With 1, 2 and 4 shipped, a device scale of
    // 3 moves best from 1 to 2 and rejects 4; a scale of 0.5 leaves it at 1. The 1e-9 lets a scale
    // that rounding left a hair under a shipped factor still match it.
    double best = *std::min_element(shipped.begin(), shipped.end());
    for (double f : shipped)
        if (f <= deviceScale + 1e-9 && f > best) best = f;
    return best;
}

std::shared_ptr<eng::Texture> FingerAssets::getTexture(const std::string& name) {
    auto texture = instance().manager_.texture(name);
    if (!texture) eng::log::debug("[FingerAssets], could not find texture:  " + name);
    return texture;
}

std::vector<std::shared_ptr<eng::Texture>> FingerAssets::getTextures(const std::string& prefix) {
    auto textures = instance().manager_.textures(prefix);
    if (textures.empty()) eng::log::debug("[FingerAssets], could not find textures:  " + prefix);
    return textures;
}

std::vector<std::string> FingerAssets::getTextureNames(const std::string& prefix) {
    return instance().manager_.textureNames(prefix);
}

std::string_view FingerAssets::firstTextureName(std::string_view prefix) {
    const auto* name = instance().manager_.firstTextureName(prefix);
    return name ? *name : prefix;
}

const std::string& FingerAssets::getRandomTextureName(std::string_view prefix) {
    return instance().manager_.randomTextureName(prefix);
}

std::shared_ptr<const std::vector<std::shared_ptr<eng::Texture>>> FingerAssets::getFrames(
    std::string_view prefix, bool reversed) {
    auto frames = instance().manager_.frames(prefix, reversed);
    if (frames->empty()) eng::log::debug("[FingerAssets], could not find textures:  " + std::string(prefix));
    return frames;
}

std::shared_ptr<eng::Image> FingerAssets::getImageOrClip(std::string_view prefix, double fps, bool play,
                                                         bool loop, bool reversed, bool isHUD) {
    // Clips are made at every spawn: their memory is recycled and the clips of a prefix share one frame list.
    auto frames = getFrames(prefix, reversed);
    // The list pointer itself is not tested for null here or in getFrames: no match is expected as
    // an empty list.
    if (frames->empty()) return emptyImage();
    if (frames->size() == 1)
        return std::allocate_shared<eng::Image>(eng::RecyclingAllocator<eng::Image>{}, frames->front());
    // The frame list is moved into the clip, so frames must not be read after this statement.
    auto clip = std::allocate_shared<eng::MovieClip>(eng::RecyclingAllocator<eng::MovieClip>{},
                                                     std::move(frames), fps);
    clip->setLoop(loop);
    if (play) {
        // Before the first HUD there is no HUD clock: such a clip waits on none and shows its first frame.
        eng::Clock* clock = isHUD ? CustomRenderer::hudClock() : &CustomRenderer::instance().gameClock();
        if (clock) clock->add(clip);
    }
    return clip;
}

std::shared_ptr<eng::BitmapFont> FingerAssets::getFont(const std::string& name) {
    return instance().manager_.font(name);
}

void FingerAssets::setFontSmoothing(const std::string& font, const std::string& smoothing) {
    instance().fontSmoothing_[font] = smoothing;
}

std::string FingerAssets::fontSmoothing(const std::string& font) {
    const auto& table = instance().fontSmoothing_;
    const auto it = table.find(font);
    return it == table.end() ? std::string() : it->second;
}

std::shared_ptr<eng::ParticleSystem> FingerAssets::getParticleSystem(const std::string& textureName,
                                                                     const std::string& configName) const {
    // Asked of the manager directly, so a missing texture gets no line from getTexture and is
    // passed on as null.
    auto texture = manager_.texture(textureName);
    const auto* xml = manager_.particleConfig(configName);
    if (!xml) return std::make_shared<eng::ParticleSystem>(eng::ParticleConfig::empty(), std::move(texture));
    auto it = particleConfigs_.find(configName);
    // Worked out before the table is touched: once the entry is stored its text equals *xml, and
    // the warning below would never be logged.
    const bool fresh = it == particleConfigs_.end() || it->second.xml != *xml;
    if (it == particleConfigs_.end())
        it = particleConfigs_
                 .emplace(configName,
                          ParsedParticles{*xml, eng::ParticleConfig::parseOrWarning(*xml, configName)})
                 .first;
    else if (fresh)
        it->second = ParsedParticles{*xml, eng::ParticleConfig::parseOrWarning(*xml, configName)};
    // A failed parse is kept too, as its warning text. The same bad text is therefore not parsed
    // again, and each later call falls through to the empty configuration.
    if (const auto* config = std::get_if<eng::ParticleConfig>(&it->second.config))
        return std::make_shared<eng::ParticleSystem>(*config, std::move(texture));
    // Said once per configuration, not at every emitter made from it.
    if (fresh) eng::log::debug(std::get<std::string>(it->second.config));
    return std::make_shared<eng::ParticleSystem>(eng::ParticleConfig::empty(), std::move(texture));
}

}  // namespace game
