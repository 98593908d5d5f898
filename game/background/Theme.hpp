#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Name.hpp"

namespace eng {
class Image;
class Texture;
}  // namespace eng

namespace game {

/// A chapter's source of scenery: the background's next strips (and where dropped ones go back), the
/// foreground's next prop texture per column, and the gaps and parallax of those columns. The base is the
/// placeholder theme every level starts with; it draws nothing itself.
class Theme {
  public:
    /// The placeholder picture: a stage-sized dark green strip with a lighter inset (ARGB, opaque).
    static constexpr std::uint32_t PLACEHOLDER_BORDER_ARGB = 0xFF1C573D;
    static constexpr std::uint32_t PLACEHOLDER_INSET_ARGB = 0xFF2E834A;
    static constexpr int PLACEHOLDER_INSET_MARGIN = 40;
    static constexpr const char* DEFAULT_FOREGROUND_PROP = "img_city_foreground_building0000";

    Theme() = default;
    virtual ~Theme();
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    /// Every frame, from the background, before its bookkeeping.
    virtual void update(double timeDelta);
    /// The next strip below the background. The base never hands out a strip that may still be shown: a
    /// strip it got back, else a new image of its picture.
    virtual std::shared_ptr<eng::Image> generateNextBottomImage();
    /// The next strip above; the base asks for a bottom one.
    virtual std::shared_ptr<eng::Image> generateNextTopImage();
    /// The texture of the left column's next prop, or "" for a gap only.
    virtual eng::Name generateNextForegroundLeft();
    /// The right column's; the base asks for a left one.
    virtual eng::Name generateNextForegroundRight();
    /// A strip the background dropped: placeholder strips are kept for reuse, and the kind's own strips too
    /// when it keeps them.
    virtual void returnBackgroundImage(const std::shared_ptr<eng::Image>& image);
    /// The kind's name, as the dump writes it.
    virtual std::string className() const { return "Theme"; }

    /// Shortest gap, in pixels, after each foreground prop.
    double emptyForegroundSizeMin = 60;
    /// Longest such gap.
    double emptyForegroundSizeMax = 90;
    /// Vertical parallax factor of the foreground props.
    double foregroundParallax = 1.2;

  protected:
    /// Whether the kind keeps its own dropped strips, for a stock it hands strips out of.
    enum class DroppedStrips { Discarded, Kept };
    explicit Theme(DroppedStrips dropped) : dropped_(dropped) {}
    /// The kind's own strips waiting to be handed out: those it keeps when dropped, and any it stocks itself.
    std::vector<std::shared_ptr<eng::Image>>& stock() { return stock_; }
    const std::vector<std::shared_ptr<eng::Image>>& stock() const { return stock_; }
    /// A strip of the placeholder picture: one handed back earlier, else a new image of it.
    std::shared_ptr<eng::Image> placeholderStrip();
    /// The same with a debug line naming what was missing (an empty stock or texture set).
    std::shared_ptr<eng::Image> placeholderStripFor(const std::string& missing);
    /// Whether the image shows the placeholder picture.
    bool isPlaceholder(const eng::Image& image) const;
    /// A new image of one of the textures, picked uniformly; a placeholder strip when there is none.
    std::shared_ptr<eng::Image> stripOfRandom(const std::vector<std::shared_ptr<eng::Texture>>& textures,
                                              const std::string& setName);
    /// A still or clip of every texture of the prefix (getImageOrClip); a placeholder strip when there is
    /// none.
    std::shared_ptr<eng::Image> stripOfPrefix(const std::string& prefix, double fps, bool play);
    /// A name of the prefix's set picked uniformly; "" (no prop), with a debug line, when the set is empty.
    eng::Name randomPropOf(std::string_view prefix) const;

  private:
    const std::shared_ptr<eng::Texture>& simpleTexture();

    std::shared_ptr<eng::Texture> simpleTexture_;
    std::vector<std::shared_ptr<eng::Image>> spareStrips_;
    DroppedStrips dropped_ = DroppedStrips::Discarded;
    std::vector<std::shared_ptr<eng::Image>> stock_;
};

}  // namespace game
