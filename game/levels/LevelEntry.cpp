/*
 * Ties a level's fixed description to its saved progress: construction loads the record by level
 * id, the getters read that shared record, and each setter changes it and then saves it under the
 * same id. Stars are worked out from a score on demand.
 */
#include "game/levels/LevelEntry.hpp"

#include <utility>

#include "game/database/DBLevelInfo.hpp"
#include "game/database/Database.hpp"
#include "game/menu/play/AppIcon.hpp"

namespace game {

LevelEntry::LevelEntry(std::string levelName, std::string levelClass, std::string levelTexture,
                       std::int32_t levelID, std::shared_ptr<LevelEntry> nextLevel, double minStarPoints,
                       double maxStarPoints, double parTime, std::string levelTextureLocked, bool hasRestart)
    : levelName(std::move(levelName)),
      levelClass(std::move(levelClass)),
      levelTexture(std::move(levelTexture)),
      levelTextureLocked(std::move(levelTextureLocked)),
      levelID(levelID),
      nextLevel(std::move(nextLevel)),
      minStarPoints(minStarPoints),
      maxStarPoints(maxStarPoints),
      parTime(parTime),
      hasRestart_(hasRestart),
      record_(Database::loadLevelInfo(levelID)) {}

std::int32_t LevelEntry::highscore() const {
    return record_->highscore;
}

void LevelEntry::setHighscore(std::int32_t value) {
    // The value replaces the old one even when it is lower, so keeping the best score is up to the
    // caller.
    record_->highscore = value;
    Database::saveLevelInfo(levelID, record_);
}

bool LevelEntry::unlocked() const {
    return record_->unlocked;
}

void LevelEntry::setUnlocked(bool value) {
    record_->unlocked = value;
    Database::saveLevelInfo(levelID, record_);
}

int LevelEntry::getNStarsFor(std::int32_t score) const {
    // With thresholds 55000 and 80000 the midpoint is 67500: 54999 earns 0 stars, 55000 earns 1,
    // 67500 earns 2 and 80000 earns 3. With both thresholds 0, a score of 0 already earns 3.
    const double s = score;
    if (s < minStarPoints) return 0;
    if (s < (minStarPoints + maxStarPoints) / 2) return 1;
    if (s < maxStarPoints) return 2;
    return 3;
}

std::shared_ptr<AppIcon> LevelEntry::generateAppIcon(std::function<void()> callback) const {
    return std::make_shared<AppIcon>(*this, std::move(callback));
}

int LevelEntry::getNStars() const {
    return getNStarsFor(highscore());
}

}  // namespace game
