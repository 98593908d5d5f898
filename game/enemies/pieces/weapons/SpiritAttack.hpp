#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/audio/SoundInstance.hpp"
#include "engine/core/Ref.hpp"
#include "game/enemies/pieces/Piece.hpp"

namespace game {

class VFXDangerIncoming;

/// The enemies' unavoidable strike: a countdown under a closing danger marker and a looping alarm, at the
/// end of which a spirit-attack rocket flies at the screen. Damage to its master that the master forwards,
/// or the master's death, cancels it ("Cancel!"). A piece that nothing touches; its master mounts it in a
/// slot.
class SpiritAttack final : public Piece {
  public:
    static constexpr double DEFAULT_CANCEL_DAMAGE = 1;
    static constexpr double DEFAULT_DELAY = 3;
    static constexpr int MARKER_GROUP = 9;
    static constexpr const char* ALARM = "sfx_warning_alarm";
    static constexpr double ALARM_VOLUME = 0.85;
    static constexpr const char* CANCEL_SOUND = "sfx_spirit_attack_cancel";
    static constexpr const char* CANCEL_TEXT = "Cancel!";
    static constexpr std::uint32_t CANCEL_COLOR = 0x88FF88;
    static constexpr double CANCEL_DURATION = 1;

    SpiritAttack(Key key, const std::shared_ptr<Piece>& master, double cancelDamage = DEFAULT_CANCEL_DAMAGE,
                 double delay = DEFAULT_DELAY, std::function<void()> onLaunchAttack = {});

    /// The first call only: with reward "Cancel!" and its sound, then the piece's death.
    void die(bool reward) override;
    /// The alarm stops, then the piece's removal.
    void destroy() override;
    void update(double dt) override;
    /// No explosion.
    void onDieVFX() override {}

    bool dead() const { return dead_; }
    double delayToAttack() const { return delayToAttack_; }
    double delayToAttackMax() const { return delayToAttackMax_; }
    Piece* parent() const { return parent_.get(); }
    const std::shared_ptr<VFXDangerIncoming>& vfx() const { return vfx_; }
    const std::shared_ptr<eng::SoundInstance>& alarm() const { return alarm_; }

    /// Registers the class for spawn ("SpiritAttack", at the spawn point): its master is the in-game piece
    /// nearest the point, or a plain piece made there.
    static void registerClass();

  protected:
    /// No category and no mask: nothing ever touches it.
    void initCollisionInfo() override {}
    void afterConstruct() override;

  private:
    eng::Ref<Piece> parent_;
    std::shared_ptr<Piece> masterAtStart_;
    std::shared_ptr<VFXDangerIncoming> vfx_;
    double cancelDamage_;
    double delayToAttack_;
    double delayToAttackMax_;
    bool dead_ = false;
    bool alarmed_ = false;
    std::shared_ptr<eng::SoundInstance> alarm_;
    std::function<void()> onLaunchAttack_;
};

}  // namespace game
