/*
 * Lays out a title and two sliders that start at the current sound volumes and write each change
 * straight back to the sound system.
 */
#include "game/menu/options/WidgetVolumeOptions.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/SoundSystemProxy.hpp"
#include "game/menu/MenuDefaults.hpp"

namespace game {

namespace {

std::shared_ptr<eng::Slider> volumeSlider(const std::string& label, double value) {
    auto thumb = MenuDefaults::getMenuSliderThumb(label);
    auto track = MenuDefaults::getMenuSliderTrack();
    auto slider = std::make_shared<eng::Slider>(track, thumb);
    slider->setStep(0.1);
    slider->setPage(0.1);
    // Set before a listener is attached, so opening the widget neither writes a volume back nor
    // plays the sound.
    slider->setValue(value);
    return slider;
}

}  // namespace

WidgetVolumeOptions::WidgetVolumeOptions() {
    auto title = MenuDefaults::getDefaultLabel("Volume options", 10);
    title->setBoxSize(MenuDefaults::SCREEN_WIDTH, 0);
    title->setPosition(0, 0);
    addChild(title);

    fxSlider_ = volumeSlider("SFX", SoundSystemProxy::sfxVolume());
    fxSlider_->setPosition(15, 20);
    // Weak, because the slider's own signal holds this listener: a shared pointer would keep the
    // slider alive for ever.
    std::weak_ptr<eng::Slider> fx = fxSlider_;
    fxSlider_->changed().add([fx] {
        auto s = fx.lock();
        if (!s) return;
        SoundSystemProxy::setSfxVolume(s->value());
        // Played after the new volume is set, so it is heard at the level just chosen.
        SoundSystemProxy::playSound(VOLUME_SOUND);
    });
    addChild(fxSlider_);

    musicSlider_ = volumeSlider("Music", SoundSystemProxy::bgmVolume());
    musicSlider_->thumb().setLabelOffset(1, 0);
    musicSlider_->setPosition(15, 50);
    std::weak_ptr<eng::Slider> music = musicSlider_;
    musicSlider_->changed().add([music] {
        if (auto s = music.lock()) SoundSystemProxy::setBgmVolume(s->value());
    });
    addChild(musicSlider_);
}

}  // namespace game
