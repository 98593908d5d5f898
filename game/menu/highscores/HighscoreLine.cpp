#include "game/menu/highscores/HighscoreLine.hpp"

#include "engine/display/TextField.hpp"
#include "engine/ui/Label.hpp"
#include "game/levels/LevelEntry.hpp"
#include "game/menu/MenuDefaults.hpp"
#include "game/menu/play/HighscoreSmallStarGroup.hpp"

namespace game {

std::string HighscoreLine::separateScore(std::int64_t score) {
    // Only a damaged store holds a negative best: the sign goes in front, never a separator after it.
    const bool negative = score < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

HighscoreLine::HighscoreLine(const LevelEntry& levelEntry) {
    // Fixed boxes: a box fitted to the text can clip its last glyph.
    auto name = MenuDefaults::getDefaultLabel(levelEntry.levelName, 8, 0xFFFFFF, "left");
    name->setBoxSize(NAME_WIDTH, TEXT_HEIGHT);
    addLeftChild(name);
    auto score = MenuDefaults::getDefaultLabel(separateScore(levelEntry.highscore()), 8);
    score->setBoxSize(SCORE_WIDTH, TEXT_HEIGHT);
    // A best longer than the box shrinks on its one line rather than run into the name or the stars.
    if (auto* field = score->textField()) {
        field->setWordWrap(false);
        field->setAutoScale(true);
    }
    addMidleChild(score);
    addRightChild(
        std::make_shared<HighscoreSmallStarGroup>(levelEntry.getNStarsFor(levelEntry.highscore()), true, 3));
}

}  // namespace game
