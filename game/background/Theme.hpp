#pragma once

#include <string>

namespace game {

/// A chapter's source of background strips and foreground props; the plain one is a level's default.
class Theme {
  public:
    Theme() = default;
    virtual ~Theme() = default;

    /// The kind's name as the dump writes it.
    virtual std::string className() const { return "Theme"; }
};

}  // namespace game
