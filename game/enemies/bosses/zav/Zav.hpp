#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Phases.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class HudVfxChatBox;
class ZavFinger;

/// The villain in person, the last boss. He stands at the top of the screen and holds his opening speech
/// while the player cannot act, gets up and fights: he sways, dashes sideways every few seconds (untouchable
/// meanwhile) and commands four fingers. At no life his fingers tremble and die one by one, he holds his
/// dying speech, and at its last line the game ends: the timeline freezes, he goes, and 5 s after that line,
/// if the run is still being played, the game is marked finished and play continues to the credits.
class Zav final : public Piece {
  public:
    enum class Phase { Waiting, Speaking, GettingUp, RunUp, Fighting, Dying, Finished };

    /// A line of a speech: its text, seconds per letter and the hold after it.
    struct Line {
        const char* text;
        double secPerLetter;
        double delayAfter;
    };
    /// A finger's look and rest point on the screen.
    struct FingerPlace {
        const char* textures;
        double x;
        double y;
    };

    static constexpr double LIFE = 100;
    static constexpr int GROUP = 11;
    static constexpr const char* BODY = "pe_zav";
    static constexpr double START_X = 80;
    static constexpr double START_Y = 80;
    static constexpr double CHAT_OFFSET_UP = 25;
    static constexpr double CHAT_OFFSET_DOWN = 35;
    static constexpr const char* VOICE = "boss";
    static constexpr const char* TITLE = "THE FINAL BATTLE";
    static constexpr const char* SUBTITLE = "Zav Zorvane";

    static constexpr double DASH_DELAY_MIN = 3;
    static constexpr double DASH_DELAY_MAX = 5;
    static constexpr double DASH_DURATION = 0.5;
    static constexpr double DASH_DIST_MIN = 45;
    static constexpr double DASH_DIST_MAX = 60;
    static constexpr double DUST_OFFSET_X = -2;
    static constexpr double DUST_FPS = 45;
    static constexpr unsigned DUST_GROUP = 10;
    static constexpr const char* DUST_CLIP = "img_last_boss_shadow";

    static constexpr std::uint32_t PURPLE = 0xFF12FF;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr double FIRST_FLASH = 3;
    static constexpr double DOUBLE_FLASH = 0.3;
    static constexpr double DOUBLE_FLASH_GAP = 0.22;
    static constexpr double GET_UP_FLASH = 2;
    static constexpr double GET_UP_TIME = 2;
    static constexpr double RUN_WHITE_FLASH = 0.5;
    static constexpr double RUN_PURPLE_DELAY = 0.25;
    static constexpr double RUN_PURPLE_FLASH = 1;
    static constexpr double RUN_UP_TIME = 2.5;

    static constexpr double DEATH_FLASH = 0.1;
    static constexpr double FINGER_DEATH_FIRST = 2;
    static constexpr double FINGER_DEATH_GAP = 1.5;
    static constexpr double DEATH_WALK_TIME = 4;
    static constexpr double DEATH_DISTORT_FORCE = 1;
    static constexpr double DEATH_DISTORT_TIME = 100;
    static constexpr double DYING_SPEECH_BASE = 6;
    static constexpr double LIGHT_PARTY_INTERVAL = 2;
    static constexpr double LIGHT_PARTY_TIME = 15;
    /// From the start of the last line: his removal, then the end of the game.
    static constexpr double REMOVAL_DELAY = 2;
    static constexpr double END_DELAY = 5;

    static constexpr std::size_t VIEW_TALK = 0;
    static constexpr std::size_t VIEW_GETTING_UP = 1;
    static constexpr std::size_t VIEW_WALK = 2;
    static constexpr std::size_t VIEW_HURT = 3;

    static const std::array<Line, 6> OPENING;
    static constexpr Line FACE_ME = {"FACE ME, GOD OF NO ONE!", 0.0125, 2};
    static constexpr Line NO = {"Nooooooooo!!!!", 0.01, 1};
    static const std::array<Line, 11> DYING;
    static const std::array<FingerPlace, 4> FINGERS;
    static const std::array<const char*, 4> HIT_SOUNDS;

    /// Whether the dash that starts now goes right: from an anchor left of the middle, else left.
    static bool dashesRight(double anchorX);

    explicit Zav(Key key);

    void update(double dt) override;
    /// A random hit sound, then the base hit.
    bool hit(double value, double chargeValue = 1) override;
    /// Starts the death once, and only while he fights.
    void die(bool reward) override;

    /// Queues the opening speech, which leads to the fight.
    void start();
    /// From the speech to the fight.
    void run();

    // ---- what tests read ----------------------------------------------------------------------------------
    Phase phase() const { return phases_.current(); }
    bool running() const { return running_; }
    bool isDying() const { return dying_; }
    double xStartedRunning() const { return xStartedRunning_; }
    double yStartedRunning() const { return yStartedRunning_; }
    double timeToDash() const { return timeToDash_; }
    bool dashing() const { return dashing_; }
    int dashes() const { return dashes_; }
    const std::shared_ptr<HudVfxChatBox>& dialogBox() const { return dialogBox_; }
    std::vector<ZavFinger*> fingers() const;

  protected:
    void initThing() override;
    void initViews() override;
    void afterConstruct() override;

  private:
    void say(const Line& line, std::function<void()> onBegin = {});
    /// A call on the game clock, dropped once he is gone.
    void later(double seconds, std::function<void(Zav&)> step);
    void getUp();
    void startFight();
    void dash();
    void dyingSpeech();
    void endOfTheGame();

    std::shared_ptr<HudVfxChatBox> dialogBox_;
    std::vector<eng::Ref<ZavFinger>> fingers_;
    eng::Phases<Phase> phases_{Phase::Waiting};
    bool running_ = false;
    bool dying_ = false;
    bool dashing_ = false;
    int dashes_ = 0;
    double timeSinceStartedRunning_ = 0;
    double xStartedRunning_ = 0;
    double yStartedRunning_ = 0;
    double timeToDash_ = 0;
};

}  // namespace game
