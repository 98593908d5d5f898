#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/enemies/minions/LaseRoboto.hpp"
#include "game/levels/Level.hpp"

namespace game {

class AltarBase;
class Thing;
class IItem;
class Wave;

/// The first chapter, the Ruins: twenty bursts from the finger's awakening at the sarcophagus to the rock
/// machine. No weapon at the start: the sarcophagus gives the blue hold weapon, altars carried across the
/// screen give the tap weapons and a second hold weapon between the fights. The HUD, the music and the
/// title come with the second burst; there is no fade from black.
class Level1 final : public Level {
  public:
    /// The view top of the first fights (bursts 2 to 8); the sarcophagus is seen from 340.
    static constexpr double FIRST_WAVES_CAMERA_POSITION = 100;
    static constexpr double SARCOPHAGUS_CAMERA_POSITION = 340;
    /// Lives the avatar wakes with, whatever it carried in.
    static constexpr double START_LIVES = 3;
    static constexpr double EYELIDS_OPEN_TIME = 3;
    /// The tap hint of the first tap altar.
    static constexpr const char* TAP_HINT = "TAP the ground to use super weapon.";
    static constexpr std::uint32_t TAP_HINT_COLOR = 0xD7D8FD;
    static constexpr double TAP_HINT_TIME = 6;
    static constexpr double TAP_HINT_Y = 50;
    /// Pixels above the view's top where a successor pizza robot comes.
    static constexpr double SUCCESSOR_Y = -30;
    /// The challenge buttons' pace and charge.
    static constexpr double CHALLENGE_BUTTON_SPEED = 100;
    static constexpr double CHALLENGE_BUTTON_CHARGE = 0.5;
    struct Point {
        double x = 0;
        double y = 0;
    };
    /// The ruined temple's sixteen pillars (the prologue's temple stands on the same places).
    static constexpr std::array<Point, 16> TEMPLE_PILLARS = {{{80, 194},
                                                              {50, 151},
                                                              {50, 108},
                                                              {30, 194},
                                                              {50, 237},
                                                              {50, 280},
                                                              {50, 323},
                                                              {7, 323},
                                                              {110, 151},
                                                              {110, 108},
                                                              {142, 166},
                                                              {142, 222},
                                                              {110, 237},
                                                              {110, 280},
                                                              {110, 323},
                                                              {153, 323}}};

    std::string chapterTitle() const override { return "Chapter 1"; }
    std::string chapterSubtitle() const override { return "Ruins of a Promise"; }
    void initLevel() override;
    void fillClasses() override;
    void fillThemes() override;
    void fillMinionTimeline() override;

  private:
    /// A pizza robot that, once gone, brings another at its x: `newguy` more after that one, each on the
    /// death of the one before; only the first of them joins the wave.
    struct Successor {
        double x = 0;
        double distance = 60;
        int newguy = 0;
        std::shared_ptr<Wave> wave{};
    };
    /// Which of a pizza robot's ends brings its successor.
    enum class SuccessorOn { Death, Removal };
    /// A pizza robot of a function entry.
    struct Pizza {
        double x = 0;
        double y = 0;
        double distance = 60;
        std::shared_ptr<Wave> wave{};
    };
    /// An altar carried across the view: its item's class, and where it walks from and to, in pixels from
    /// the view's top-left corner when it is made.
    struct ItemAltar {
        std::shared_ptr<IItem> (*item)() = nullptr;
        Point from{};
        Point to{};
    };

    void burst1Sarcophagus();
    void burst2CrowdAndTemple();
    void burst3PizzaDestroyer();
    void burst4FirstTapWeapon();
    void burst5BrawnyAndCopters();
    void burst6PizzasAndRunners();
    void burst7RunnerChallenge();
    void burst8WeaponChoice();
    void burst9BackToTheTop();
    void burst10Sniffers();
    void burst11PizzaGenerators();
    void burst12TwoTapWeapons();
    void burst13ButtonChallenge();
    void burst14NoSuicidesToday();
    void burst15GreenTapWeapon();
    void burst16UniDuniTeh();
    void burst17LasersAndBombs();
    void burst18LastCrowd();
    void burst19Calm();
    void burst20RockMachine();

    /// A function that makes the successor robot 30 px above the view and hooks the next one to its death.
    std::function<void()> onKillThereIsAnother(Successor successor);
    /// An armed pizza robot held by the burst.
    std::shared_ptr<Thing> pizza(const Pizza& pizza);
    /// The same, with its successor hooked to that end.
    void pizza(const Pizza& pizza, SuccessorOn successorOn, const Successor& successor);
    /// Two laser robots at the sides sweeping outwards, stopping 30 px below Y.
    void createLaserobotoPair(double X, double Y);
    /// Two laser robots nearer the middle sweeping inwards, stopping 20 px below Y.
    void createLaserobotoPairDuo(double X, double Y);
    /// A laser robot held by the burst at (x, y).
    std::shared_ptr<LaseRoboto> laserRobot(double x, double y, const LaseRoboto::Settings& settings);
    void addTempleAdorns();
    void onFirstTapButton();
    /// The first crowd fleeing the temple between two standing pizza robots.
    void crowdScene();
    /// Fourteen townspeople in two rows just above world y 0, running down.
    void runningCrowd();
    /// An altar held by the burst with a button giving a new item of the class.
    AltarBase& itemAltar(double cornerX, double cornerY, const ItemAltar& altar);
    /// A fast, non-sprinting altar with a plain half-second button that flashes the screen: one of burst 13.
    void createChallengeButton(double beginX, double beginY, double endX, double endY);
    void sniffer(double x, double y);
    /// An armed pizza robot at (x, y - 10) walking 52 px, with one successor on its death.
    void aRobotopizza(double x, double y);
};

}  // namespace game
