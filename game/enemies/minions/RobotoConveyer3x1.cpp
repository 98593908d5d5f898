#include "game/enemies/minions/RobotoConveyer3x1.hpp"

#include <memory>

#include "engine/core/RecyclingAllocator.hpp"
#include "game/enemies/pieces/behaviours/BehaviourAppearScreen.hpp"

namespace game {

RobotoConveyer3x1::RobotoConveyer3x1(Key key) : RobotoConveyer3x1(key, Glide{}) {}

RobotoConveyer3x1::RobotoConveyer3x1(Key key, const Glide& glide)
    : RobotoConveyer(
          key, {.lines = 3,
                .columns = 1,
                .x = glide.x,
                .y = glide.y,
                .behaviour = std::allocate_shared<BehaviourAppearScreen>(
                    eng::RecyclingAllocator<BehaviourAppearScreen>{}, glide.toX, glide.toY, glide.tweenTime),
                .bodyName = "pe_roboto_conveyer_3x1",
                .clipName = "img_roboto_conveyer_3x1"}),
      glide_(glide) {}

}  // namespace game
