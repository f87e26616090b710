/*
 * Sets the world's time scale back to 1; no scene is loaded.
 */
#include "shell/RestartScene.hpp"

#include "platform/core/world.hpp"

namespace khana {

void RestartScene::ResetScene() { world().setTimeScale(1); }

}  // namespace khana
