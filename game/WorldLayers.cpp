/*
 * Builds a small display tree, display_ over world_ over one sprite per render group, and keeps
 * object views in it. After attach, the state's signals drive the filing: an added object's view
 * goes to the layer of its group, a removed object's view leaves its parent. place then sets the
 * camera on world_ and the views under it, so it has to run again whenever the camera or the
 * objects move. Particle systems take a separate path, through containers that exist only once
 * addParticleLayers has run.
 */
#include "game/WorldLayers.hpp"

#include <algorithm>
#include <string>

#include "engine/display/Sprite.hpp"
#include "engine/framework/GameObject.hpp"
#include "engine/framework/State.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/ParticleLayer.hpp"
#include "game/RenderOrderGroup.hpp"

namespace game {

namespace {

bool contains(std::span<eng::GameObject* const> list, const eng::GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

}  // namespace

WorldLayers::WorldLayers()
    : display_(std::make_shared<eng::Sprite>()), world_(std::make_shared<eng::Sprite>()) {
    display_->setName("FingerState");
    world_->setName("world");
    display_->addChild(world_);
    // Layers join the world in ascending order, so a higher group draws over a lower one.
    for (unsigned g = 0; g < NUM_LAYERS; ++g) {
        layers_[g] = std::make_shared<eng::Sprite>();
        layers_[g]->setName("group" + std::to_string(g));
        world_->addChild(layers_[g]);
    }
}

// The added listener captures this, so it must be off the state before the members go.
WorldLayers::~WorldLayers() {
    detach();
}

// Detaching first keeps a second attach from leaving listeners on the earlier state. Only later
// additions are filed; objects the state already holds need their own call to file.
void WorldLayers::attach(eng::State& state, eng::Sprite* stage) {
    detach();
    state_ = &state;
    addedListener_ = state.objectAdded.add([this](eng::GameObject& o) { file(o); });
    removedListener_ = state.objectRemoved.add([](eng::GameObject& o) {
        if (const auto& view = o.view()) view->removeFromParent();
    });
    if (stage) stage->addChild(display_);
}

// Clearing state_ makes a repeated call harmless. The state must still exist here while it is
// attached.
void WorldLayers::detach() {
    if (state_) {
        state_->objectAdded.remove(addedListener_);
        state_->objectRemoved.remove(removedListener_);
        state_ = nullptr;
    }
    display_->removeFromParent();
}

eng::Sprite& WorldLayers::layer(int group) const {
    // Group -1 gives layer 0 and group 20 gives layer 13.
    return *layers_[static_cast<std::size_t>(std::clamp(group, 0, static_cast<int>(NUM_LAYERS) - 1))];
}

void WorldLayers::file(eng::GameObject& object) {
    const auto& view = object.view();
    if (!view) return;
    auto& target = layer(object.group());
    // A view already in the right layer keeps its place among its siblings.
    if (view->parent() == &target) return;
    target.addChild(view);
}

void WorldLayers::addParticleLayers(eng::State& state) {
    // The order must match PARTICLE_LAYER_NAMES and the indices from particleLayerIndexFor, which
    // particleLayer uses to look up this array.
    const std::array<unsigned, 4> groups = {
        RenderOrderGroup::PARTICLES_BACK, RenderOrderGroup::PARTICLES_GROUND, RenderOrderGroup::PARTICLES_AIR,
        RenderOrderGroup::PARTICLES_FRONT};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        particleLayers_[i] = std::make_shared<ParticleLayer>(
            std::string(RenderOrderGroup::PARTICLE_LAYER_NAMES[i]), groups[i]);
        state.add(particleLayers_[i]);
    }
}

eng::Sprite* WorldLayers::particleLayer(unsigned index) const {
    if (index >= particleLayers_.size() || !particleLayers_[index]) return nullptr;
    // The cast holds because addParticleLayers alone fills the array, and only with ParticleLayer
    // objects.
    return &static_cast<ParticleLayer&>(*particleLayers_[index]).container();
}

void WorldLayers::addParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    const auto index = RenderOrderGroup::particleLayerIndexFor(group);
    if (!index || !ps) return;
    if (auto* layer = particleLayer(*index)) layer->addChild(ps);
}

void WorldLayers::removeParticleSystem(const std::shared_ptr<eng::ParticleSystem>& ps, unsigned group) {
    const auto index = RenderOrderGroup::particleLayerIndexFor(group);
    if (!index || !ps) return;
    auto* layer = particleLayer(*index);
    // A system sitting in another group's layer is left alone, so pass the group it was added
    // with.
    if (layer && ps->parent() == layer) layer->removeChild(*ps);
}

void WorldLayers::place(const Vector2D& camera, double zoom,
                        const std::vector<std::shared_ptr<eng::GameObject>>& objects,
                        const std::vector<std::shared_ptr<eng::GameObject>>& pending,
                        std::span<eng::GameObject* const> overlays) {
    world_->setScale(zoom);
    // The offset is scaled too: with camera.x 100 and zoom 2, a view at 130 lands at 130 * 2 - 200
    // = 60 on the screen.
    world_->setPosition(-camera.x * zoom, -camera.y * zoom);
    for (const auto* list : {&objects, &pending})
        for (const auto& o : *list) {
            const auto& view = o->view();
            if (!view || contains(overlays, o.get())) continue;
            // The world layer is already moved by the camera: a parallax of p leaves (1 - p) of that move.
            view->setPosition(o->x() + camera.x * (1 - o->parallaxX()),
                              o->y() + camera.y * (1 - o->parallaxY()));
            view->setRotation(o->rotation() * DEGREES_TO_RADIANS);
        }
    // The overlays stay on the screen wherever the camera is.
    for (eng::GameObject* overlay : overlays) {
        if (!overlay) continue;
        overlay->setPosition(camera.x, camera.y);
        overlay->view()->setPosition(camera.x, camera.y);
    }
}

}  // namespace game
