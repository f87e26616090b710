#include "shell/MainMenu.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input_system.hpp"
#include "platform/services/services.hpp"
#include "platform/tween/tween.hpp"
#include "shell/BackKey.hpp"
#include "shell/BackgroundMusic.hpp"
#include "shell/GameSettings.hpp"
#include "shell/GrownUps.hpp"
#include "shell/SceneFields.hpp"
#include "shell/TovrelAds.hpp"
#include "toolkit/ScenePart.hpp"

namespace khana {

void MainMenu::awake() {
    AudioSource& music = backgroundMusic(world(), "MainMenu");
    music.volume = 1;
    if (!music.isPlaying()) music.play();
    // Before consent the scene keeps both buttons' colliders off: only the panel answers.
    if (storedInt(world(), kConsentKey) == 1) {
        Consent.deref().setActive(false);
        setMenuButtons(true);
    }
    startRoutine(intro());
}

Routine MainMenu::intro() {
    co_await wait(0.5);
    for (std::size_t i = 0; i < kItems; ++i) {
        Vec2 to = elementOf(PSTS, i, "MainMenu.PSTS");
        tween::jump(elementOf(Items, i, "MainMenu.Items"), {to.x, to.y, 0}, 2, 1, 0.5f).ease(Ease::Linear);
        co_await wait(0.5);
    }
}

void MainMenu::update() {
    if (!BackKey::held(world())) return;
    if (grownups::settingsPanel(world())) {
        // The back key closes the grown-ups' panel first; the exit dialog waits for the next press.
        if (auto* input = world().system<InputSystem>()) input->claimBackKey();
        grownups::closeSettings(world());
        return;
    }
    if (storedInt(world(), kConsentKey) == 0) Consent.deref().setActive(false);
    Object& dialog = DialougeBox.deref();
    // A held key starts another grow every frame, from where the earlier ones have got to;
    // the last one started still ends the dialog at full size.
    tween::scale(dialog, {1, 1, dialog.localScale.z}, 1).ease(Ease::InOutBack);
    setPressable(world().require("play", "MainMenu"), false, "MainMenu");
}

void MainMenu::Next() { world().loadScene(world().sceneIndex() + 1); }

void MainMenu::P() { GameSettings::open(world(), GameSettings::of(world()).privacyPolicy); }

void MainMenu::GrownUps() {
    auto* services = world().system<Services>();
    if (!services) throw SceneFault("this world has no services (asked by MainMenu.GrownUps)");
    World* w = &world();
    services->gate().ask("settings", [w] { grownups::openSettings(*w); });
}

Routine MainMenu::Accep() {
    co_await wait(0.3);
    TovrelAds::package(world()).setConsent(true);
    TovrelAds::XStart(world());
    Consent.deref().setActive(false);
    storeInt(world(), kConsentKey, 1);
    setMenuButtons(true);
}

void MainMenu::setMenuButtons(bool on) {
    setPressable(world().require("play", "MainMenu"), on, "MainMenu");
    setPressable(world().require("Privacy-Policy", "MainMenu"), on, "MainMenu");
    if (Object* grownUps = world().find("GrownUps")) setPressable(*grownUps, on, "MainMenu");
}

}  // namespace khana
