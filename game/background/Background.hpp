#pragma once

#include <memory>

#include "engine/framework/GameObject.hpp"

namespace game {

class Theme;

/// The scrolling background under every other object: its images come from its theme.
class Background final : public eng::GameObject {
  public:
    explicit Background(std::shared_ptr<Theme> initialTheme);

    /// The theme from which the next images come.
    std::shared_ptr<Theme> generator;

    /// Removes every background image.
    void flush();
    /// Builds the images again from the current theme.
    void reset();

    int flushes() const { return flushes_; }
    int resets() const { return resets_; }

  private:
    int flushes_ = 0;
    int resets_ = 0;
};

}  // namespace game
