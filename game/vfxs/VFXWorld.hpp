#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Clock;
class GameObject;
class MovieClip;
class ParticleSystem;
class SoundInstance;
class Texture;
}  // namespace eng

namespace game {

/// What the effects need of the running game, in one place: the running GameplayWorld's services (when it
/// shows effects), the asset look-ups, the explosion pool and the game clock. Every call is safe without a
/// running gameplay.
class VFXWorld final {
  public:
    VFXWorld() = delete;

    /// Whether a gameplay with a display is there to take effects.
    static bool running();

    /// Adds an effect / a plain object; false when refused (the state writes its warning).
    static bool addVFX(const std::shared_ptr<eng::GameObject>& effect);
    static bool add(const std::shared_ptr<eng::GameObject>& object);
    /// Files the object's view into the layer of its group again (after a group change).
    static void fileView(eng::GameObject& object);

    static void addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);
    static void removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);

    /// World position of the view's top-left corner ((0, 0) without a state).
    static double cameraX();
    static double cameraY();
    /// Whether the point lies in the grown view; true without a gameplay.
    static bool isInCamera(double x, double y, double margin);
    static double stageWidth();
    static double stageHeight();

    static void screenFlash(std::uint32_t color, double duration);
    /// The defaults of FingerState.screenFlash.
    static void screenFlash();
    static void shakeScreen(double force, double duration);
    /// The HUD's announcement line shows the message.
    static void announce(const std::string& message, std::uint32_t color);

    /// One medium explosion from the explosion pool.
    static void drawExplosion(double x, double y, int group);

    /// The game clock.
    static eng::Clock& gameClock();

    /// Asset look-ups through FingerAssets.
    static std::vector<std::shared_ptr<eng::Texture>> textures(const std::string& prefix);
    static std::shared_ptr<eng::Texture> texture(const std::string& name);
    /// A clip of every texture of the prefix; null when there is none.
    static std::shared_ptr<eng::MovieClip> clip(std::string_view prefix, double fps, bool loop);
    /// A particle system of the configuration and texture, neither started nor placed.
    static std::shared_ptr<eng::ParticleSystem> particleSystem(const std::string& textureName,
                                                               const std::string& configName);

    /// SoundSystemProxy.playSound.
    static std::shared_ptr<eng::SoundInstance> playSound(const std::string& name,
                                                         std::optional<double> volume = std::nullopt,
                                                         std::optional<double> pan = std::nullopt);
    /// The usual pan of a one-shot by world x: x / stage width x 2 - 1.
    static double panOf(double worldX);
};

}  // namespace game
