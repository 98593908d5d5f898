#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class Challenge;

/// Challenges by class name with their arguments as text, for the runner's challenge fixture.
class ChallengeClasses final {
  public:
    ChallengeClasses() = delete;

    /// A new challenge of the named kind; throws std::invalid_argument naming what is wrong.
    static std::shared_ptr<Challenge> make(const std::string& className,
                                           const std::vector<std::string>& args);
    /// Throws as make would for these words (a script line checked before it is played); the challenge made
    /// for the look is dropped.
    static void check(const std::string& className, const std::vector<std::string>& args);
    /// The kinds it knows, with their arguments, for messages.
    static std::vector<std::string> usage();
};

}  // namespace game
