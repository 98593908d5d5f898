#pragma once

#include <memory>
#include <string>

#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/TextFormat.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {

class Label;

/// A control with up, down and disabled skins (any display objects) and an optional label. It takes the
/// touches over its box, stops them, and is triggered by a press then a release over it (or on the press
/// alone in TriggerOn::Began mode). Disabled or hidden, it takes no touches.
class Button : public Sprite, public TouchHandler {
  public:
    enum class TriggerOn { Ended, Began };
    static constexpr double kLabelSize = 10;

    /// Down and disabled skins fall back on the up skin; the size starts as the up skin's.
    explicit Button(std::shared_ptr<DisplayObject> upSkin, std::shared_ptr<DisplayObject> downSkin = nullptr,
                    std::shared_ptr<DisplayObject> disabledSkin = nullptr);

    /// Fires on a completed press (or on the press itself in TriggerOn::Began mode).
    Signal<>& triggered() { return triggered_; }
    TriggerOn triggerOn() const { return triggerOn_; }
    void setTriggerOn(TriggerOn mode) { triggerOn_ = mode; }

    bool enabled() const { return enabled_; }
    /// A disabled button shows its disabled skin and takes no touches; a press in progress is dropped.
    void setEnabled(bool on);
    /// Whether a touch holds it down over its box now.
    bool isDown() const { return shownDown_; }
    /// Shows the down skin without a touch (a slider's thumb while dragged).
    void showDown(bool down);

    const std::string& label() const { return labelText_; }
    /// Relabels; an empty text shows no label.
    void setLabel(std::string text);
    const TextFormat& labelFormat() const { return labelFormat_; }
    /// The label's format (size 10 unless given).
    void setLabelFormat(TextFormat format);
    /// Shifts the label inside the box.
    void setLabelOffset(double dx, double dy);
    /// The label, or null while it has no text or no font.
    Label* labelObject() const { return label_.get(); }

    /// The box: every skin is sized to it and the label is laid out in it.
    void setSize(double width, double height);
    double boxWidth() const { return w_; }
    double boxHeight() const { return h_; }

    void setUpSkin(std::shared_ptr<DisplayObject> skin);
    void setDownSkin(std::shared_ptr<DisplayObject> skin);
    void setDisabledSkin(std::shared_ptr<DisplayObject> skin);
    /// The skin shown now.
    DisplayObject* currentSkin() const { return shown_.get(); }

    /// The box, whatever the skins and label cover.
    Rect bounds(const DisplayObject* target) const override;
    using DisplayObject::bounds;
    DisplayObject* hitTest(Point local) override;
    void handleTouch(TouchEvent& event) override;

  private:
    void refresh();
    bool over(const TouchEvent& event) const;

    std::shared_ptr<DisplayObject> up_, down_, disabled_, shown_;
    std::shared_ptr<Label> label_;
    std::string labelText_;
    TextFormat labelFormat_;
    double labelDx_ = 0, labelDy_ = 0;
    double w_ = 0, h_ = 0;
    bool enabled_ = true;
    bool pressed_ = false;  // a began was taken and its ended has not come
    bool shownDown_ = false;
    TriggerOn triggerOn_ = TriggerOn::Ended;
    Signal<> triggered_;
};

}  // namespace eng
