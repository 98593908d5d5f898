#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/utils/Vector2D.hpp"

namespace eng {
class GameObject;
class ParticleSystem;
class Sprite;
class State;
}  // namespace eng

namespace game {

/// The display of a gameplay state: the world, moved with the camera, with one layer per render group and the
/// containers of the four particle layers; whatever the state puts above the world (the HUD, the pause
/// button) goes on the display after it. Files each object's view into the layer of its group, places the
/// views on their objects and keeps the overlays on the screen.
class WorldLayers final {
  public:
    /// Render groups 0 (the background) to 13 (the spirit rocket), each with its own layer.
    static constexpr unsigned NUM_LAYERS = 14;
    static constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;

    WorldLayers();
    ~WorldLayers();
    WorldLayers(const WorldLayers&) = delete;
    WorldLayers& operator=(const WorldLayers&) = delete;

    /// The whole display, and the world inside it.
    eng::Sprite& display() const { return *display_; }
    const std::shared_ptr<eng::Sprite>& displayShared() const { return display_; }
    eng::Sprite& world() const { return *world_; }
    /// The layer that draws render group g (clamped to 0..13).
    eng::Sprite& layer(int group) const;
    /// Puts the object's view into the layer of its group (again after a group change).
    void file(eng::GameObject& object);

    /// Shows the display on the stage (when there is one) and files the view of every object the state takes
    /// in; a view leaves its layer with its object. Until detach or the end of the layers.
    void attach(eng::State& state, eng::Sprite* stage);
    void detach();

    /// Makes the four particle layers (framework objects at the groups 3, 6, 9 and 12) and adds them to the
    /// state.
    void addParticleLayers(eng::State& state);
    /// The particle layer's container of index 0..3 ("ps_Back", "ps_Ground", "ps_Air", "ps_Front").
    eng::Sprite* particleLayer(unsigned index) const;
    /// Puts a particle system into the layer that draws the group, or takes it out; above 12 nowhere.
    void addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);
    void removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group);

    /// The world seen from a view whose top-left corner is `camera`: the world moved and zoomed, each view
    /// on its object, the screen overlays on the screen wherever the camera is.
    void place(const Vector2D& camera, double zoom,
               const std::vector<std::shared_ptr<eng::GameObject>>& objects,
               const std::vector<std::shared_ptr<eng::GameObject>>& pending,
               std::span<eng::GameObject* const> overlays);

  private:
    std::shared_ptr<eng::Sprite> display_;
    std::shared_ptr<eng::Sprite> world_;
    std::array<std::shared_ptr<eng::Sprite>, NUM_LAYERS> layers_;
    std::array<std::shared_ptr<eng::GameObject>, 4> particleLayers_;
    eng::State* state_ = nullptr;
    std::uint64_t addedListener_ = 0;
    std::uint64_t removedListener_ = 0;
};

}  // namespace game
