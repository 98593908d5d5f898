#include "game/enemies/minions/RobotoConveyer1x2.hpp"

#include <memory>

#include "engine/core/RecyclingAllocator.hpp"
#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

namespace game {

RobotoConveyer1x2::RobotoConveyer1x2(Key key) : RobotoConveyer1x2(key, Glide{}) {}

RobotoConveyer1x2::RobotoConveyer1x2(Key key, const Glide& glide)
    : RobotoConveyer(
          key, {.lines = 1,
                .columns = 2,
                .x = glide.x,
                .y = glide.y,
                .behaviour = std::allocate_shared<BehaviourAppearScreen>(
                    eng::RecyclingAllocator<BehaviourAppearScreen>{}, glide.toX, glide.toY, glide.tweenTime),
                .bodyName = "pe_roboto_conveyer_1x2",
                .clipName = "img_roboto_conveyer_1x2"}),
      glide_(glide) {}

}  // namespace game
