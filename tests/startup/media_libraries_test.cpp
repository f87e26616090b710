// The game does not link SDL_image, SDL_ttf and SDL_mixer: a headless run that only plays
// loads none of them, the first picture drawn opens the picture and font libraries, and a
// sound device opens the sound library. This test program links none of the three itself,
// so what is loaded is what the game opened.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_world.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/core/log.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/present/screenshot.hpp"
#include "platform/present/sound_mirror.hpp"
#include "platform/render/asset_manifest.hpp"

namespace khana::test {
namespace {

TEST(MediaLibraries, AHeadlessGameOpensThePictureAndFontLibrariesWhenItFirstDrawsAndTheSoundLibraryForASoundDevice) {
    Log::setQuiet(true);
    for (const char* soname : {kImageLibrary, kTextLibrary, kSoundLibrary})
        ASSERT_FALSE(libraryLoaded(soname)) << soname << " is loaded before the game starts";

    TempDir data;
    EngineOptions o{KHANA_SOURCE_DIR, data.path(), 1u, true, {}, Language::English};
    auto world = makeGameWorld(o);
    std::string error;
    ASSERT_TRUE(loadStartScene(*world, 0, "", error)) << error;
    for (int i = 0; i < 30; ++i) world->frame(1.0 / 60);
    for (const char* soname : {kImageLibrary, kTextLibrary, kSoundLibrary})
        EXPECT_FALSE(libraryLoaded(soname)) << soname << " is loaded by a game that has drawn nothing";

    ASSERT_NE(renderScreenshot(*world), nullptr);
    EXPECT_TRUE(libraryLoaded(kImageLibrary));
    EXPECT_TRUE(libraryLoaded(kTextLibrary));
    EXPECT_FALSE(libraryLoaded(kSoundLibrary)) << "drawing opened the sound library";

    // With the dummy device the mixer opens and the sound is audible to the game.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundMirror sound(AssetManifest::ofThisBuild());
    EXPECT_TRUE(sound.audible());
    EXPECT_TRUE(libraryLoaded(kSoundLibrary));
}

}  // namespace
}  // namespace khana::test
