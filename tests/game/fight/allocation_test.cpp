#include <gtest/gtest.h>

#include <memory>

#include "engine/core/BlockRecycler.hpp"
#include "engine/core/RecyclingAllocator.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MovieClip.hpp"
#include "engine/display/Texture.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/Piece.hpp"
#include "game/enemies/pieces/PieceSlot.hpp"
#include "game/powers/projectiles/ProjectileSmallPlasmaShot.hpp"
#include "tests/game/fight/FightWorld.hpp"
#include "tests/support/CountingNew.hpp"

namespace {

// A robot and its mounted gun, as a pizza spawns with its nose piece: its picture made as the game makes a
// spawn's pictures.
class SpawnedPieceOfALongName : public game::Piece {
  public:
    explicit SpawnedPieceOfALongName(Key key)
        : Piece(key, "spawned_piece_of_a_long_name", place(), Adding::Later) {}
    using Piece::mountSlot;

  protected:
    void initViews() override {
        static const auto texture = eng::Texture::solid(8, 8, 0xFFFFFF);
        addView(std::allocate_shared<eng::Image>(eng::RecyclingAllocator<eng::Image>{}, texture));
    }

  private:
    static std::shared_ptr<const game::PoolObjectParams> place() {
        static const auto params = fighttest::at(80, 120);
        return params;
    }
};

// Bases with a part in a slot, made, added, killed together and swept every frame: once warm a frame
// allocates nothing; the part dies with its base, and its removal empties the slot.
TEST(PieceAllocation, PiecesWithMountedPartsSpawnedAndSweptEveryFrameAllocateNothing) {
    fighttest::FightWorld world;
    int wrong = 0;
    auto frame = [&] {
        auto base = game::Thing::create<SpawnedPieceOfALongName>();
        auto part = game::Thing::create<SpawnedPieceOfALongName>();
        const auto slot = base->mountSlot({.offsetX = 0, .offsetY = 10}, part);
        if (base->slots().size() != 1 || slot->attachedPiece() != part.get() || !part->slots().empty())
            ++wrong;
        world.state.add(base);
        world.state.add(part);
        world.frame();
        base->die(false);
        world.frame();
        if (!part->killed() || slot->attachedPiece() != nullptr) ++wrong;
    };
    countOnceWarm(frame, 4, 100);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

// Plasma shots made as a growing pool makes them, then dropped: once the first ones gave their memory back a
// new shot allocates nothing (its body and picture names build no strings), and each has the shot's body
// and a clip of the shot's pictures.
TEST(PowerAllocation, PlasmaShotsMadeForAGrowingPoolAllocateNothingOnceWarm) {
    fighttest::FightWorld world;
    auto& assets = game::FingerAssets::instance().manager();
    for (const char* frame : {"img_projectile_small_plasma_shot0000", "img_projectile_small_plasma_shot0001"})
        assets.addTexture(frame, eng::Texture::solid(4, 4, 0xFFFFFF));
    int wrong = 0;
    auto make = [&] {
        auto shot = game::Thing::create<game::ProjectileSmallPlasmaShot>();
        const auto clip = std::dynamic_pointer_cast<eng::MovieClip>(shot->shownView());
        if (shot->peName() != game::PowerProjectile::DEFAULT_BODY || !clip || clip->numFrames() != 2) ++wrong;
        shot->destroy();
        shot.reset();
        world.frame();
    };
    countOnceWarm(make, 4, 50);
    if (eng::BlockRecycler::kRecycles) {
        EXPECT_EQ(allocations, 0);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
