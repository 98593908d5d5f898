#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/hud/vfx/HUDVFX.hpp"

namespace eng {
class Button;
class Image;
class Texture;
}  // namespace eng

namespace game {

class FingerTextField;

/// The win of a challenge: the world slows to a fifth, "GOOD JOB!" bounces in with the result, and the
/// prizes whose condition holds slide in as buttons. The chosen one is applied at once and drifts to the
/// middle; 0.75 s later the world runs at normal speed again and the bonus is paid.
class HudVfxChallengeWin final : public HUDVFX {
  public:
    static constexpr double SPACE_TO_FIRST_BUTTON = 40;
    static constexpr double SPACE_BETWEEN_BUTTONS = 30;
    static constexpr double SLOW_DOWN = 0.2;
    static constexpr double SLOW_DOWN_TIME = 0.5;
    static constexpr double OFFER_DELAY = 0.5;
    static constexpr double AFTER_CHOICE = 0.75;
    static constexpr const char* CONGRATULATIONS = "GOOD JOB!";
    static constexpr const char* EXPLAIN = "Now choose your prize:";
    static constexpr const char* BONUS_MESSAGE = "CHALLENGE BONUS";
    static constexpr std::uint32_t COLOR = 0xFFFF12;
    static constexpr std::uint32_t SCORE_COLOR = 0x12FF12;
    static constexpr double CONGRATULATIONS_Y = 48;
    static constexpr double SCORE_Y = 24;
    static constexpr double EXPLAIN_Y = 73;
    static constexpr double BUTTON_WIDTH = 120;
    static constexpr double BUTTON_HEIGHT = 17;
    /// Where the prize buttons wait before they slide in, and the stagger by prize index.
    static constexpr double BUTTON_START_Y = 250;
    static constexpr double BUTTON_STAGGER = 0.25;
    static constexpr double BUTTON_SLIDE = 0.5;

    HudVfxChallengeWin(Key key, double score, double par, double bonus);
    ~HudVfxChallengeWin() override;

    /// The stage-sized white of the flash over the panel, made once.
    static std::shared_ptr<eng::Texture> whiteQuadTexture();

    /// The drift of the buttons left after the choice.
    void update(double dt) override;
    /// The player picks the offered prize of that table index; -1 goes on empty-handed (what an empty offer
    /// does). Only the first choice acts.
    void choose(int prizeIndex);

    std::string className() const override { return "HudVfxChallengeWin"; }
    std::string text1() const override { return CONGRATULATIONS; }
    /// The result, "" when score or par is 0.
    std::string text2() const override { return scoreText_; }
    /// The prize table indexes offered, in order (empty until the offer is made).
    const std::vector<int>& offered() const { return offered_; }
    bool offering() const { return offering_; }
    bool hasChosen() const { return hasChosen_; }
    int chosen() const { return chosen_; }
    /// The buttons made, with the prize index each chooses.
    const std::vector<std::pair<int, std::shared_ptr<eng::Button>>>& buttons() const { return buttons_; }
    double bonus() const { return bonusPointsAfter_; }
    bool shakeButtons() const { return shakeButtons_; }
    const FingerTextField& congratulations() const { return *textFieldCongratulations_; }
    const FingerTextField& explain() const { return *textFieldExplain_; }
    /// Null when score or par is 0.
    const FingerTextField* result() const { return scoreText_.empty() ? nullptr : textFieldScore_.get(); }
    const eng::Image& veil() const { return *blackQuad_; }

  protected:
    void onAdded() override;

  private:
    void offer();
    void finish();

    std::string scoreText_;
    std::shared_ptr<eng::Image> blackQuad_;
    std::shared_ptr<eng::Image> whiteQuad_;
    std::vector<std::pair<int, std::shared_ptr<eng::Button>>> buttons_;
    std::shared_ptr<FingerTextField> textFieldCongratulations_;
    std::shared_ptr<FingerTextField> textFieldScore_;
    std::shared_ptr<FingerTextField> textFieldExplain_;
    bool shakeButtons_ = false;
    double bonusPointsAfter_;
    std::vector<int> offered_;
    bool offering_ = false;
    bool hasChosen_ = false;
    int chosen_ = -1;
};

}  // namespace game
