/*
 * Runs the pause between two scenes as two timelines started together when the overlay wakes. One
 * waits 2 s and then offers an advert or the cross-promotion; the other fills the bar for 4 s,
 * brings the music back and loads the next scene 0.3 s later, at about 4.3 s. Both look up the
 * run's SceneNumber at the moment they need it, so it must stay unchanged while the overlay is up.
 */
#include "shell/LoadingScene.hpp"

#include <array>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/services/cross_promotion.hpp"
#include "platform/services/services.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "shell/BackgroundMusic.hpp"
#include "shell/GameManager.hpp"
#include "shell/TovrelAds.hpp"

namespace khana {

namespace {

// By SceneNumber: the scenes that leave through the overlay and where they go.
constexpr std::array<LoadingScene::Destination, 6> kDestinations{{
    {"3.RiceBowl", true},          // 0: from the biryani pot
    {"5.SamosaDough", false},      // 1: from the samosa filling
    {"10.FryFries", true},         // 2: from the fries cutting
    {"12.KheerDecorating", true},  // 3: from the kheer cooking
    {"16.FruitMixing", true},      // 4: from the fruit cutting
    {"RecipeScene", false},        // 5: from the selection screen
}};

// The scenes whose overlay hands its canvas to the cross-promotion.
bool promotesFrom(const std::string& scene) { return scene == "1.Selection" || scene == "4.SamosaMixing"; }

}  // namespace

// Numbers outside the table give an empty Destination whose scene is null, and callers must test
// for that. 5 gives "RecipeScene" without an advert; -1 and 6 give the empty one.
LoadingScene::Destination LoadingScene::destination(int n) {
    if (n < 0 || n >= static_cast<int>(kDestinations.size())) return {};
    return kDestinations[static_cast<std::size_t>(n)];
}

void LoadingScene::awake() {
    // Done before the timelines start, as both read the number from the run and not from this
    // field.
    if (to >= 0) GameManager::of(world()).SceneNumber = to;
    if (promotesFrom(world().sceneName())) outer.deref().setRootCanvas(rootCanvas.deref().object());
    Camera* camera = Camera::main(world());
    if (!camera) throw SceneFault("the scene has no camera (asked by LoadingScene)");
    camera->aspect = 1.5f;
    UIImage& bar = LoadingBar.deref();
    bar.setFill(0);
    AudioSource& music = backgroundMusic(world(), "LoadingScene");
    if (music.isPlaying()) music.pause();
    // The tween may finish after the overlay has gone, so the callback holds a Ref and does
    // nothing when it comes back empty.
    tween::fill(bar, 1, kFillSeconds).onComplete([self = refAs<LoadingScene>()] {
        if (LoadingScene* overlay = self.get()) overlay->barFull();
    });
    startRoutine(offer());
}

Routine LoadingScene::offer() {
    co_await wait(kOfferAt);
    Destination d = destination(GameManager::of(world()).SceneNumber);
    // An unknown number offers nothing here; the fault is reported once, by load().
    if (!d.scene) co_return;
    if (d.advert) {
        Log::info(kAdvertLine);
        TovrelAds::Show_Interstatial(world());
    } else {
        outer.deref().showInterstitial();
    }
}

void LoadingScene::barFull() {
    AudioSource& music = backgroundMusic(world(), "LoadingScene");
    // Paused music goes on from where it stopped, and music that was not playing at all is
    // started. Music already playing is left alone, so it does not begin again.
    if (music.isPaused())
        music.unPause();
    else if (!music.isPlaying())
        music.play();
    startRoutine(load());
}

Routine LoadingScene::load() {
    co_await wait(kLoadAfterFull);
    Log::info(kLoadingLine);
    int number = GameManager::of(world()).SceneNumber;
    if (const char* scene = destination(number).scene)
        world().loadScene(scene);
    else
        world().reportFault("LoadingScene: SceneNumber " + std::to_string(number) +
                            " names no scene (0 to 5 do); the overlay stays");
}

}  // namespace khana
