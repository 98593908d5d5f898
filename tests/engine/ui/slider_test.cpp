#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "tests/engine/ui/UiFixtures.hpp"

using namespace eng;
using uifx::quad;

namespace {

// The volume widget's slider: at (15, 20), a 130 x 8 track and a 40 x 21 thumb, so the thumb travels 90 px.
class Sliders : public ::testing::Test, protected uifx::Touches {
  protected:
    std::shared_ptr<Button> track = makeButton(130, 8);
    std::shared_ptr<Button> thumb = makeButton(40, 21);
    std::shared_ptr<Slider> slider = std::make_shared<Slider>(track, thumb);
    int changes = 0;

    Sliders() {
        slider->setPosition(15, 20);
        stage.addChild(slider);
        slider->changed().add([this] { ++changes; });
    }
    static std::shared_ptr<Button> makeButton(double w, double h) {
        auto b = std::make_shared<Button>(quad(0, 0, 1, 1), quad(0, 0, 1, 1));
        b->setSize(w, h);
        return b;
    }
    // The stage x of the thumb's left edge.
    double thumbX() const { return 15 + thumb->x(); }
};

}  // namespace

TEST_F(Sliders, PartsAreCentredAndTheThumbFollowsTheValue) {
    EXPECT_DOUBLE_EQ(track->y(), 6.5);
    EXPECT_DOUBLE_EQ(thumb->y(), 0);
    EXPECT_DOUBLE_EQ(thumb->x(), 0);
    slider->setValue(0.5);
    EXPECT_DOUBLE_EQ(thumb->x(), 45);
    slider->setValue(1);
    EXPECT_DOUBLE_EQ(thumb->x(), 90);
    EXPECT_EQ(changes, 2);
}

TEST_F(Sliders, SetValueClampsSnapsAndSignalsChangesOnly) {
    struct Case {
        double set, want;
        bool changes;
    };
    const Case cases[] = {
        {0.3, 0.3, true}, {0.3, 0.3, false}, {0.34, 0.3, false}, {0.36, 0.4, true},
        {1.7, 1.0, true}, {-2, 0.0, true},   {0.05, 0.1, true},  {0.7, 0.7, true},
    };
    for (const Case& c : cases) {
        const int before = changes;
        slider->setValue(c.set);
        EXPECT_EQ(slider->value(), c.want) << c.set;  // exactly the decimal's double
        EXPECT_EQ(changes - before, c.changes ? 1 : 0) << c.set;
    }
}

TEST_F(Sliders, DraggingTheThumbStepsTheValue) {
    struct Case {
        double start;
        std::vector<double> moves;  // stage x offsets from the grab point
        double want;
        int changes;
    };
    const Case cases[] = {
        {0, {9}, 0.1, 1},
        {0, {4}, 0, 0},  // less than half a step
        {0, {5, 9, 13.6, 18}, 0.2, 2},
        {0, {45}, 0.5, 1},
        {0, {9, 18, 27, 36}, 0.4, 4},
        {0.5, {-45}, 0, 1},
        {0.5, {200}, 1, 1},  // dragged far past the end
        {0.5, {-500, 500}, 1, 2},
        {1, {0, 3, -3}, 1, 0},
    };
    for (const Case& c : cases) {
        slider->setValue(c.start);
        changes = 0;
        const double grabX = thumbX() + 12, grabY = 30;
        EXPECT_TRUE(began(grabX, grabY));
        EXPECT_TRUE(slider->dragging());
        EXPECT_TRUE(thumb->isDown());
        for (double dx : c.moves) moved(grabX + dx, grabY + 40);  // vertical slack does not matter
        ended(grabX + (c.moves.empty() ? 0 : c.moves.back()), grabY);
        EXPECT_EQ(slider->value(), c.want) << c.start << " +" << c.moves.size() << " moves";
        EXPECT_EQ(changes, c.changes) << c.start;
        EXPECT_FALSE(thumb->isDown());
    }
    EXPECT_TRUE(atStage.empty());
}

TEST_F(Sliders, PressingTheTrackPagesTowardsThePress) {
    struct Case {
        double start;
        double atX;  // slider x of the press, on the track's row
        double want;
        int changes;
    };
    const Case cases[] = {
        {0.5, 10, 0.4, 1},                 // left of the thumb (45..85)
        {0.5, 120, 0.6, 1},                // right of it
        {0.5, 60, 0.5, 0},                 // on the thumb: a drag that does not move
        {0, 120, 0.1, 1},   {0, 2, 0, 0},  // nothing left of 0
        {1, 128, 1, 0},     {1, 50, 0.9, 1},
    };
    for (const Case& c : cases) {
        slider->setValue(c.start);
        changes = 0;
        tap(15 + c.atX, 20 + 10);
        EXPECT_EQ(slider->value(), c.want) << c.start << " at " << c.atX;
        EXPECT_EQ(changes, c.changes) << c.start << " at " << c.atX;
    }
    // Each press is one page, however long it is held.
    slider->setValue(0);
    began(15 + 120, 30);
    send(TouchPhase::Stationary, 15 + 120, 30);
    moved(15 + 125, 30);
    ended(15 + 125, 30);
    EXPECT_EQ(slider->value(), 0.1);
}

TEST_F(Sliders, TouchesBesideItAreNotItsOwn) {
    tap(15 + 60, 20 + 30);  // below the thumb
    EXPECT_EQ(atStage.size(), 2u);
    EXPECT_EQ(changes, 0);
}
