#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/framework/GameObject.hpp"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace game {

class Theme;

/// The scrolling backdrop under every other layer (render group 0): a column of strips from its theme, kept
/// just long enough to cover the view. Each frame it grows one strip at an end the view nears and drops at
/// most one strip that has scrolled well past an edge, handing it back to the theme.
class Background final : public eng::GameObject {
  public:
    static constexpr int GROUP = 0;

    explicit Background(std::shared_ptr<Theme> initialTheme, std::string name = "background");
    ~Background() override;

    /// The first fill (also run by reset).
    void initialize(const eng::Params* params) override;
    void update(double timeDelta) override;
    /// Every strip out, top to bottom, each handed back to the theme; empty until reset.
    void flush();
    /// The first fill again from where the camera is now.
    void reset();

    /// Where the next strips come from and where dropped ones go; writing it leaves shown strips alone.
    std::shared_ptr<Theme> generator;

    /// The strips from the top (index 0) down.
    const std::vector<std::shared_ptr<eng::Image>>& images() const { return images_; }
    const std::shared_ptr<eng::Sprite>& container() const { return container_; }

  private:
    void firstFill();
    void addBottom(const std::shared_ptr<eng::Image>& image);
    void addTop(const std::shared_ptr<eng::Image>& image);
    void dropTop();
    void dropBottom();
    /// Takes an image already held out of its old place (a theme may hand one out twice).
    void prepare(const std::shared_ptr<eng::Image>& image);
    /// Hands one strip back to the theme.
    void handBack(const std::shared_ptr<eng::Image>& image);

    std::shared_ptr<eng::Sprite> container_;
    std::vector<std::shared_ptr<eng::Image>> images_;
};

}  // namespace game
