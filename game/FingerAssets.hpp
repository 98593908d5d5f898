#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/AssetManager.hpp"
#include "engine/particles/ParticleConfig.hpp"

namespace eng {
class BitmapFont;
class Image;
class ParticleSystem;
class Texture;
}  // namespace eng

namespace game {

class Session;

/// The game's one asset manager: the engine's manager with the game's folders, a sprite folder by scale
/// factor, and the look-ups through which the game takes its textures, images, clips and particle systems by
/// name.
class FingerAssets final {
  public:
    /// The bitmap font of all game and menu text.
    static constexpr std::string_view FONT = "godBlackWhite";
    /// The standard particle texture.
    static constexpr std::string_view IMG_PS_BASIC = "basic_particle";
    /// The folders queued before the sprite folder, in queue order.
    static constexpr std::array<std::string_view, 6> FOLDERS = {
        "assets/audio/music",     "assets/audio/sound", "assets/fonts",
        "assets/particleSystems", "assets/images",      "assets/logos"};
    /// Frames per second of a clip unless asked otherwise.
    static constexpr double DEFAULT_FPS = 12;

    /// Only the session can make one.
    class Key final {
        friend class FingerAssets;
        Key() = default;
    };
    /// Loads from the program's own folder unless the root folder is changed. Throws std::logic_error when
    /// the one manager exists already.
    explicit FingerAssets(Key);
    FingerAssets(const FingerAssets&) = delete;
    FingerAssets& operator=(const FingerAssets&) = delete;

    /// The session's one manager, at scale factor 1 until set up; outside a session a std::logic_error.
    static FingerAssets& instance();
    /// Starts the manager, with nothing loaded, in the session, which owns it.
    static void startIn(Session& session);

    /// A factor other than 0 replaces the scale factor; verbose true switches the loading log on.
    void setup(bool verbose, double scaleFactor);
    /// Queues the six folders and the sprite folder of the scale factor, relative to the manager's root
    /// folder. Only the sprite folder is drawn per factor: the others load at factor 1.
    void enqueueAll();
    /// The factors of the sprite folders under the root folder ("assets/sprites/<f>x"), ascending.
    std::vector<double> shippedFactors() const;
    /// The sprite folder's factor for a device showing the stage at deviceScale device px a logical px: the
    /// largest shipped factor not above it, else the smallest shipped; 1 when none ships.
    static double folderFactor(double deviceScale, const std::vector<double>& shipped);
    /// "assets/sprites/" + the factor in its shortest form + "x".
    static std::string spriteFolder(double scaleFactor);
    /// The engine's manager: loading, progress and the plain look-ups that write nothing.
    eng::AssetManager& manager() { return manager_; }
    const eng::AssetManager& manager() const { return manager_; }
    /// The textures' scale factor.
    double scaleFactor() const { return manager_.scaleFactor(); }

    /// The texture of exactly that name; null, with the missing-texture line, when there is none.
    static std::shared_ptr<eng::Texture> getTexture(const std::string& name);
    /// Every texture whose name starts with the prefix, in name order; empty, with a line, when none.
    static std::vector<std::shared_ptr<eng::Texture>> getTextures(const std::string& prefix);
    /// The same list, kept and shared by the clips of the prefix (reversed on request); empty, with the line,
    /// when none.
    static std::shared_ptr<const std::vector<std::shared_ptr<eng::Texture>>> getFrames(
        std::string_view prefix, bool reversed = false);
    /// The names of those textures, in the same order; empty when none.
    static std::vector<std::string> getTextureNames(const std::string& prefix);
    /// The first name getTextureNames would list, or the prefix itself when there is none (a view of the kept
    /// name or of the prefix: use it at once).
    static std::string_view firstTextureName(std::string_view prefix);
    /// One of those names, each equally likely; "" when none.
    static const std::string& getRandomTextureName(std::string_view prefix);
    /// A still image for one texture of the prefix, else a clip of all of them (reversed on request), put on
    /// the game clock, or the HUD clock with isHUD, when play is set. None: an empty hidden image, and the
    /// line.
    static std::shared_ptr<eng::Image> getImageOrClip(std::string_view prefix, double fps = DEFAULT_FPS,
                                                      bool play = false, bool loop = true,
                                                      bool reversed = false, bool isHUD = false);
    /// A loaded bitmap font, or null.
    static std::shared_ptr<eng::BitmapFont> getFont(const std::string& name);
    /// Records the texture filtering of a font ("none" is nearest; the renderer always samples nearest).
    static void setFontSmoothing(const std::string& font, const std::string& smoothing);
    /// The filtering last set for a font, or "".
    static std::string fontSmoothing(const std::string& font);
    /// A new particle system of a "ps_" configuration and a texture, neither started nor placed; a missing
    /// configuration gives one that never emits.
    std::shared_ptr<eng::ParticleSystem> getParticleSystem(const std::string& textureName,
                                                           const std::string& configName) const;

  private:
    eng::AssetManager manager_;
    std::map<std::string, std::string> fontSmoothing_;
    // Each configuration parsed once, with the text it was parsed from (a reload may change it): a parse per
    // effect made was most of an effect's cost.
    struct ParsedParticles {
        std::string xml;
        std::variant<eng::ParticleConfig, std::string> config;  // or the warning it gave
    };
    mutable std::map<std::string, ParsedParticles, std::less<>> particleConfigs_;
};

}  // namespace game
