/*
 * Opens the settings' picture link with a given number; a number out of range is logged and
 * ignored.
 */
#include "book/Saving.hpp"

#include "platform/core/log.hpp"
#include "shell/GameSettings.hpp"

namespace khana {

// Save's range test relies on this equality.
static_assert(Saving::kPictures == static_cast<int>(GameSettings::kPictureLinks));

void Saving::Save(int x) {
    if (x < 0 || x >= kPictures) {
        Log::info("Somewhere Error");
        return;
    }
    GameSettings settings = GameSettings::of(world());
    GameSettings::open(world(), settings.pictureLinks.at(static_cast<std::size_t>(x)));
}

}  // namespace khana
