#include "recipes/dates/DatesDestroy.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "recipes/dates/DatesScene.hpp"

namespace khana {

void DatesDestroy::onCollisionEnter(Collider& other) {
    // A date the basket caught in this same physics step is already out of play.
    if (!other.object().activeInHierarchy()) return;
    DatesScene* game = scene.get();
    if (!game) throw SceneFault("DatesDestroy.scene is not set");
    game->StopDates = true;
    DatesScene::removeDate(other.object());
    AudioSource* fall = Fall.get();
    if (!fall) throw SceneFault("DatesDestroy.Fall is not set");
    if (!fall->isPlaying()) fall->play();
    game->endGame();
}

}  // namespace khana
