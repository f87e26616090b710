/*
 * Counts the round down in TimeText, one second per pass, then ends it through the scene's
 * endGame().
 */
#include "recipes/dates/TimeScript.hpp"

#include <string>

#include "platform/text/translator.hpp"
#include "platform/ui/ui_text.hpp"
#include "recipes/dates/DatesScene.hpp"

namespace khana {

void TimeScript::awake() { startRoutine(countdown()); }

Routine TimeScript::countdown() {
    // Both 60 and 0 are shown, so there are 61 passes and the game ends after 61 s.
    for (int left = kSeconds; left >= 0; --left) {
        co_await wait(1);
        if (!timebool) {
            UIText* text = TimeText.get();
            if (!text) throw SceneFault("TimeScript.TimeText is not set");
            text->setMessage(N_("Time = {0}"), {std::to_string(left)});
        }
    }
    DatesScene* game = scene.get();
    if (!game) throw SceneFault("TimeScript.scene is not set");
    game->endGame();
}

}  // namespace khana
