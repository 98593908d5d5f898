#pragma once

#include <memory>

#include "engine/core/Signal.hpp"
#include "engine/display/Sprite.hpp"
#include "engine/ui/TouchHandler.hpp"

namespace eng {

class Button;

/// A horizontal slider from 0 to 1: a thumb button over a track button, centred on each other vertically.
/// Dragging the thumb sets the value in steps; a press on the track beside the thumb moves it a page towards
/// the press. Driven by touches only, so it works while the game is paused.
class Slider final : public Sprite, public TouchHandler {
  public:
    static constexpr double kMinimum = 0;
    static constexpr double kMaximum = 1;
    static constexpr double kDefaultStep = 0.1;

    Slider(std::shared_ptr<Button> track, std::shared_ptr<Button> thumb);

    double value() const { return value_; }
    /// Clamps to [0, 1] and snaps to the step; fires changed when the value moved.
    void setValue(double v);
    double step() const { return step_; }
    void setStep(double s);
    double page() const { return page_; }
    /// How far a press on the track moves the value.
    void setPage(double p) { page_ = p; }
    /// Fires once for each change of the value.
    Signal<>& changed() { return changed_; }

    Button& track() const { return *track_; }
    Button& thumb() const { return *thumb_; }
    /// Whether the thumb is being dragged.
    bool dragging() const { return dragging_; }

    DisplayObject* hitTest(Point local) override;
    void handleTouch(TouchEvent& event) override;

  private:
    void placeThumb();
    double thumbRange() const;

    std::shared_ptr<Button> track_, thumb_;
    double value_ = kMinimum;
    double step_ = kDefaultStep;
    double page_ = kDefaultStep;
    bool dragging_ = false;
    bool pressed_ = false;
    double grabX_ = 0;  // where on the thumb the drag took it
    Signal<> changed_;
};

}  // namespace eng
