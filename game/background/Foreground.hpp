#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Name.hpp"
#include "engine/framework/GameObject.hpp"

namespace game {

class ForegroundProp;
class Theme;

/// The city that frames the playfield: a column of props along each screen edge, separated by random gaps,
/// drawn from the foreground pool with the theme's parallax (so they pass faster than the world). It keeps
/// both columns filled just past the view, above and below, and forgets props that went back to their pools.
class Foreground final : public eng::GameObject {
  public:
    explicit Foreground(std::shared_ptr<Theme> initialTheme, std::string name = "foreground");
    ~Foreground() override;

    void update(double timeDelta) override;
    void destroy() override;
    /// Every visible prop jitters with that strength.
    void hit(double value);
    /// Every prop killed, both columns restarted at parallax position 0 and filled below at once.
    void flush();

    /// Where the next props come from; props already placed stay.
    std::shared_ptr<Theme> generator;

    /// The props placed, top first.
    const std::deque<std::shared_ptr<ForegroundProp>>& props() const { return props_; }
    double rightForegroundLastPositionBottom() const { return rightBottom_; }
    double rightForegroundLastPositionTop() const { return rightTop_; }
    double leftForegroundLastPositionBottom() const { return leftBottom_; }
    double leftForegroundLastPositionTop() const { return leftTop_; }

  private:
    void fillBelow();
    void fillAbove();
    void crop();
    /// Places one prop of the texture with its top at y (below) or its bottom at y (above); its height, 0
    /// when none could be drawn.
    double place(const eng::Name& textureName, bool right, double y, bool below);
    double gap() const;

    double rightBottom_ = 0;
    double rightTop_ = 0;
    double leftBottom_ = 0;
    double leftTop_ = 0;
    std::deque<std::shared_ptr<ForegroundProp>> props_;
};

}  // namespace game
