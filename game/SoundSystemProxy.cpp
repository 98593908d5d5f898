#include "game/SoundSystemProxy.hpp"

#include <cmath>

#include "engine/anim/Clock.hpp"
#include "engine/audio/SoundInstance.hpp"
#include "engine/audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/CustomRenderer.hpp"
#include "game/FingerAssets.hpp"
#include "game/Session.hpp"
#include "game/database/Database.hpp"

namespace game {
namespace {

// Shared by all the static methods and owned by the session. A null manager means that the set-up
// has not run, which each method that plays or sets something checks first.
struct ProxyState {
    eng::SoundManager* manager = nullptr;
    std::shared_ptr<eng::SoundInstance> music;
    // The music being faded out by stopBGM: it no longer counts as playing for playBGM.
    std::weak_ptr<eng::SoundInstance> fadingOut;
    eng::Signal<const eng::SoundInstance&, double, double> started;
};

ServiceSlot<ProxyState> slot("SoundSystemProxy");

ProxyState& state() {
    return slot.get();
}

eng::Clock& gameClock() {
    return CustomRenderer::instance().gameClock();
}

// Before the set-up there is nothing to play on, but callers still get an instance they may adjust or stop.
std::shared_ptr<eng::SoundInstance> detachedSilence(const std::string& name) {
    constexpr eng::SoundInstance::Id kSilentChannel = 0xffff;
    return std::make_shared<eng::SoundInstance>(std::weak_ptr<eng::SoundInstance::Host>{}, kSilentChannel,
                                                std::make_shared<const std::string>(name), 0, 0);
}

eng::Tween& tweenVolume(const std::shared_ptr<eng::SoundInstance>& instance, double from, double to,
                        double seconds) {
    // The callback holds the instance weakly, so it does not keep a finished sound alive by
    // itself. The returned tween lets stopBGM attach what happens at the end of the fade.
    std::weak_ptr<eng::SoundInstance> weak = instance;
    auto tween = gameClock().tween(instance, seconds);
    tween->fromTo(
        [weak](double v) {
            if (auto i = weak.lock()) i->setVolume(v);
        },
        from, to);
    return *tween;
}

// Played in place of a name that is not registered: nothing is heard, but the caller gets an instance.
std::shared_ptr<eng::SoundInstance> silencedFallback(eng::SoundManager& manager) {
    // A missing fallback sound gives the manager's silent instance.
    auto fallback = manager.play(std::string(SoundSystemProxy::FALLBACK_SOUND));
    fallback->setVolume(0);
    state().started.dispatch(*fallback, 0, fallback->pan());
    return fallback;
}

// A file that is there but cannot be decoded is not "not found".
void warnMissingBgm(const eng::SoundManager& manager, const std::string& name) {
    eng::log::debug(std::string("WARNING! BGM ") +
                    (manager.isUnreadable(name) ? "unreadable: " : "not found: ") + name);
}

void warnUngrouped(const std::string& name) {
    eng::log::debug("WARNING! sound " + name + " has no group! use prefix sfx_, bgm_ or sui_");
}

}  // namespace

std::string_view SoundSystemProxy::groupOf(std::string_view name) {
    if (name.starts_with("bgm_")) return GROUP_BGM;
    if (name.starts_with("sfx_")) return GROUP_SFX;
    if (name.starts_with("sui_")) return GROUP_UI;
    return {};
}

double SoundSystemProxy::storedOrDefault(double stored) {
    // NaN stands for nothing stored. A stored 0 is a real choice and stays 0.
    return std::isnan(stored) ? DEFAULT_VOLUME : stored;
}

template <typename RegisterAll>
void SoundSystemProxy::setUp(eng::SoundManager& soundManager, RegisterAll registerAll) {
    auto& s = state();
    s.manager = &soundManager;
    // A second set-up must not keep music that belongs to the manager before it.
    s.music.reset();
    s.fadingOut.reset();
    soundManager.setStartOffset(START_OFFSET);
    soundManager.addGroup(std::string(GROUP_BGM), 1, MUSIC_CHANNELS);

    // Registration comes before the loop settings below, because those are given only to sounds
    // the manager already has.
    registerAll();

    soundManager.setGroupVolume(std::string(GROUP_BGM), storedOrDefault(Database::getMusicVolume()));
    soundManager.setGroupVolume(std::string(GROUP_SFX), storedOrDefault(Database::getSFXVolume()));

    for (const auto name : LOOPING_SOUNDS) {
        if (soundManager.hasSound(std::string(name))) soundManager.setSoundLoops(std::string(name), -1);
    }
}

void SoundSystemProxy::setUpSoundSystem(eng::SoundManager& soundManager,
                                        const std::vector<NamedSound>& sounds) {
    setUp(soundManager, [&] {
        for (const auto& [name, source] : sounds) {
            const auto group = groupOf(name);
            // A sound without a known prefix is left unregistered, so playing it later gives the
            // silenced fallback.
            if (group.empty()) {
                warnUngrouped(name);
                continue;
            }
            soundManager.registerSound(name, std::string(group), source);
        }
    });
}

void SoundSystemProxy::setUpSoundSystem(eng::SoundManager& soundManager) {
    setUp(soundManager, [&] {
        FingerAssets::instance().manager().registerSounds(
            soundManager, [](const std::string& name) -> std::optional<std::string> {
                const auto group = groupOf(name);
                if (group.empty()) {
                    warnUngrouped(name);
                    return std::nullopt;
                }
                return std::string(group);
            });
    });
}

std::shared_ptr<eng::SoundInstance> SoundSystemProxy::playSound(const std::string& name,
                                                                std::optional<double> volume,
                                                                std::optional<double> pan, double fadeIn) {
    auto* manager = state().manager;
    if (!manager) return detachedSilence(name);
    if (!manager->hasSound(name)) return silencedFallback(*manager);
    auto instance = manager->play(name);
    if (volume) instance->setVolume(*volume);
    if (pan) instance->setPan(*pan);
    double given = volume.value_or(instance->volume());
    if (fadeIn > 0) {
        // Read back from the instance, so the fade ends at the volume it accepted. With volume 0.8
        // and fadeIn 2, the sound starts at 0, reaches 0.8 after 2 seconds of game clock, and the
        // signal reports 0.
        const double target = instance->volume();
        instance->setVolume(0);
        given = 0;
        tweenVolume(instance, 0, target, fadeIn);
    }
    state().started.dispatch(*instance, given, pan.value_or(instance->pan()));
    return instance;
}

std::shared_ptr<eng::SoundInstance> SoundSystemProxy::playRandomSound(const std::vector<std::string>& names,
                                                                      std::optional<double> volume,
                                                                      std::optional<double> pan,
                                                                      double fadeIn) {
    // There is no index to draw from an empty list, so it ends the way an unknown name does.
    if (names.empty()) {
        auto* manager = state().manager;
        return manager ? silencedFallback(*manager) : detachedSilence({});
    }
    return playSound(names[eng::randomIndex(names.size())], volume, pan, fadeIn);
}

// Needs a manager; both callers check for one first. A track that is only fading out does not
// count, so asking for it again during the fade starts it afresh.
bool SoundSystemProxy::playsUnfaded(const std::string& name) {
    const auto fading = state().fadingOut.lock();
    for (const auto& instance : state().manager->playing(name)) {
        if (instance != fading) return true;
    }
    return false;
}

void SoundSystemProxy::startLoop(const std::string& music) {
    auto& s = state();
    if (!s.manager) return;
    if (!s.manager->hasSound(music)) {
        // An unknown track leaves the current music as it is.
        warnMissingBgm(*s.manager, music);
        return;
    }
    // Volume and looping are set on the sound, before the check below, so they are also given when
    // the track already plays.
    s.manager->setSoundVolume(music, 1);
    s.manager->setSoundLoops(music, -1);
    if (playsUnfaded(music)) return;
    // Cuts the old track without a fade, so two tracks do not overlap. It must come before s.music
    // is replaced, since stopBGM works on that instance.
    stopBGM();
    s.music = s.manager->play(music);
}

void SoundSystemProxy::playBGM(const std::string& music, const std::string& intro) {
    auto& s = state();
    if (!s.manager) return;
    if (intro.empty()) {
        startLoop(music);
        return;
    }
    // A missing intro ends the call: its loop is not started either, and the current music goes
    // on.
    if (!s.manager->hasSound(intro)) {
        warnMissingBgm(*s.manager, intro);
        return;
    }
    s.manager->setSoundVolume(intro, 1);
    // An intro must play once, or its end would never come and the loop would not follow. The
    // count is set each time because the same name may have been played as a loop before.
    s.manager->setSoundLoops(intro, 0);
    if (!playsUnfaded(intro)) {
        stopBGM();
        s.music = s.manager->play(intro);
    }
    // The name is captured by value, since the intro ends long after this call. Stopping the intro
    // through stopBGM drops the handler, so the loop does not start then.
    if (s.music) s.music->ended().addOnce([music] { startLoop(music); });
}

void SoundSystemProxy::stopBGM(double fadeOut) {
    auto& s = state();
    if (!s.music || !s.music->isPlaying()) return;
    // Takes off a fade still running on this track, so it cannot go on changing the volume under
    // the new stop or fade.
    gameClock().removeTweens(s.music.get());
    // Must come before the stop: a stopped intro would otherwise be able to start its loop.
    s.music->ended().removeAll();
    if (fadeOut > 0) {
        // The track stays in s.music while it fades, and this mark is what tells playsUnfaded to
        // pass over it.
        s.fadingOut = s.music;
        tweenVolume(s.music, s.music->volume(), 0, fadeOut).setOnComplete([] {
            // Whatever music is current once the fade is done.
            auto& now = state();
            now.fadingOut.reset();
            if (now.music) now.music->stop();
        });
    } else {
        s.fadingOut.reset();
        s.music->stop();
    }
}

void SoundSystemProxy::stop() {
    if (auto* manager = state().manager) manager->stopAll();
}

double SoundSystemProxy::bgmVolume() {
    if (auto* manager = state().manager) return manager->groupVolume(std::string(GROUP_BGM));
    // Before the set-up the stored value answers, the same one setUp will give to the group.
    return storedOrDefault(Database::getMusicVolume());
}

void SoundSystemProxy::setBgmVolume(double volume) {
    if (auto* manager = state().manager) manager->setGroupVolume(std::string(GROUP_BGM), volume);
    // Saved even without a manager, so a volume chosen before the set-up takes effect there.
    Database::saveMusicVolume(volume);
}

double SoundSystemProxy::sfxVolume() {
    if (auto* manager = state().manager) return manager->groupVolume(std::string(GROUP_SFX));
    return storedOrDefault(Database::getSFXVolume());
}

void SoundSystemProxy::setSfxVolume(double volume) {
    if (auto* manager = state().manager) manager->setGroupVolume(std::string(GROUP_SFX), volume);
    Database::saveSFXVolume(volume);
}

std::shared_ptr<eng::SoundInstance> SoundSystemProxy::musicBeingPlayed() {
    // Stays set after the track has stopped; ask the instance whether it still plays.
    return state().music;
}

eng::Signal<const eng::SoundInstance&, double, double>& SoundSystemProxy::started() {
    return state().started;
}

eng::SoundManager* SoundSystemProxy::soundManager() {
    return state().manager;
}

void SoundSystemProxy::startIn(Session& session) {
    session.start(slot, std::make_unique<ProxyState>());
}

}  // namespace game
