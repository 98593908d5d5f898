#pragma once

#include <functional>
#include <string>

namespace game {

/// The prizes a won challenge offers: for each, its button text, its effect on the avatar and whether it may
/// be offered now.
class ChallengePrizes final {
  public:
    using Effect = std::function<void()>;
    using Condition = std::function<bool()>;

    ChallengePrizes() = delete;

    static int numberOfPrizes();
    static std::string getDescription(int index);
    static Effect getPrizeEffect(int index);
    static Condition getPrizeCondition(int index);
};

}  // namespace game
