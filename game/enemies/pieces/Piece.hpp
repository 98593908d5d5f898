#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecyclingAllocator.hpp"
#include "engine/core/Signal.hpp"
#include "engine/framework/ClassRef.hpp"
#include "game/Thing.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/enemies/pieces/effects/IEffect.hpp"

namespace eng {
class State;
}

namespace game {

class VFX;

/// The base of every enemy and enemy part: category "p", so the player's powers hit it and its touch hurts
/// the avatar through the avatar's contact timer. It carries other pieces in slots (they follow its position,
/// turn and drawing layer, die before it and go with it), measures its rotation from the base of rotation its
/// own slot sets, shows one status effect at a time as a periodic flash, and dies without reward when
/// everyone should die.
class Piece : public Thing {
  public:
    /// Seconds from one effect flash to the next.
    static constexpr double EFFECT_WAIT_FLASH_TIME = 0.7;
    /// How long each effect flash takes to fade back.
    static constexpr double EFFECT_FLASH_DURATION = 0.5;
    static constexpr double CONTACT_DAMAGE = 15;

    explicit Piece(Key key, std::string_view name = "piece",
                   std::shared_ptr<const eng::Params> params = nullptr, Adding adding = Adding::ToState);

    // ---- hooks --------------------------------------------------------------------------------------------
    void update(double dt) override;
    void setGroup(int group) override;
    void setX(double v) override;
    void setY(double v) override;
    /// Turns the piece; what is not its base of rotation becomes its internal rotation; the slots follow.
    void setRotation(double degrees) override;
    /// The pieces of the slots first, in order and with the same reward, then the piece's own death.
    void die(bool reward) override;
    /// The slots' pieces go silently, the boss listener is dropped, then the Thing removal.
    void destroy() override;
    /// One pooled explosion at the piece, one render group above it.
    void onDieVFX() override;

    // ---- queries ------------------------------------------------------------------------------------------
    double baseOfRotation() const { return baseOfRotation_; }
    double internalRotation() const { return internalRotation_; }
    const std::shared_ptr<IEffect>& getEffect() const { return effect_; }
    const std::shared_ptr<VFX>& effectVFX() const { return effectVFX_; }
    double effectTimeCount() const { return effectTimeCount_; }
    // Pieces come and go with spawns: their lists' memory is recycled.
    using Slots =
        std::vector<std::shared_ptr<PieceSlot>, eng::RecyclingAllocator<std::shared_ptr<PieceSlot>>>;
    const Slots& slots() const { return slots_; }

    // ---- actions ------------------------------------------------------------------------------------------
    /// Keeps the internal rotation: the piece turns to value + internal rotation.
    void setBaseOfRotation(double value);
    /// The piece turns to its base of rotation + value.
    void setInternalRotation(double value);
    /// Gives the piece a status effect unless it has one: its world effect starts at the piece, the first
    /// flash comes at the next update, its death action runs at a rewarded death.
    void addEffect(std::shared_ptr<IEffect> effect);
    /// No effect from now on; a world effect is stopped and ended.
    void removeEffect();

    /// Registers the class for spawn ("Piece").
    static void registerClass();

  protected:
    void initThing() override;
    void initCollisionInfo() override;
    void afterConstruct() override;
    void handleBeginContactWithFinger(Finger& finger) override;
    void handleEndContactWithFinger(Finger& finger) override;
    /// The answer to everyoneShouldDieSignal: death without reward. Kinds that outlive a boss override it.
    virtual void onBossDie();
    /// The piece held by the slot follows this piece from now on.
    void addSlot(std::shared_ptr<PieceSlot> slot);
    /// A new slot of this piece mounted so, holding the piece when one is given: the slot, to keep.
    std::shared_ptr<PieceSlot> mountSlot(const PieceSlot::Mount& mount = {},
                                         std::shared_ptr<Piece> piece = nullptr);

  private:
    void stopEffectVFX();

    Slots slots_;
    double baseOfRotation_ = 0;
    double internalRotation_ = 0;
    eng::Signal<>::Id bossSignalSlot_ = 0;
    double effectTimeCount_ = EFFECT_WAIT_FLASH_TIME;
    std::shared_ptr<IEffect> effect_;
    std::vector<std::shared_ptr<IEffect>, eng::RecyclingAllocator<std::shared_ptr<IEffect>>> givenEffects_;
    std::shared_ptr<VFX> effectVFX_;
    eng::Signal<>::Id effectVFXRemoval_ = 0;
};

/// The in-game piece (of the class, when one is given) nearest to (x, y) by squared distance, over the
/// state's objects in order; the first found wins ties. Null when there is none.
Piece* searchNearestPiece(const eng::State& state, double x, double y, const eng::ClassRef& type = {});

}  // namespace game
