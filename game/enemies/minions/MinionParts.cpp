#include "game/enemies/minions/MinionParts.hpp"

#include <string>

#include "engine/display/Image.hpp"
#include "game/FingerAssets.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

namespace {

// Until the enemy guns and the stones land: a piece with the gun's body, picture and points, and a thing
// with the stone's picture that takes shots without harm.
class StandInGun final : public Piece {
  public:
    explicit StandInGun(Key key) : Piece(key, "gun") {}

  protected:
    void initThing() override {
        Piece::initThing();
        setPointsForKill(20);
        setPeName("pe_std_gun");
    }
    void initViews() override { addView(FingerAssets::getImageOrClip("img_std_gun", 12)); }
};

class StandInStone final : public Thing {
  public:
    StandInStone(Key key, double x, double y) : Thing(key, "tsunamiStone"), x_(x), y_(y) {}
    bool hit(double /*value*/, double /*charge*/) override { return false; }

  protected:
    void initViews() override { addView(FingerAssets::getImageOrClip("img_tsunami_stone_filling", 12)); }
    void afterConstruct() override {
        Thing::afterConstruct();
        setPosition(x_, y_);
    }

  private:
    double x_, y_;
};

}  // namespace

std::shared_ptr<Piece> MinionParts::standardGun() {
    return Thing::create<StandInGun>();
}

std::shared_ptr<Piece> MinionParts::downwardGun(double /*shotsPerSecond*/) {
    return Thing::create<StandInGun>();
}

std::shared_ptr<Thing> MinionParts::tsunamiStone(double x, double y) {
    return Thing::create<StandInStone>(x, y);
}

std::string MinionParts::firstTexture(const std::string& prefix) {
    const auto names = FingerAssets::getTextureNames(prefix);
    return names.empty() ? prefix : names.front();
}

}  // namespace game
