// What the window keeps from one scene to the next, and how a frame of it is drawn.
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/present/sound_mirror.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/render/sprite_mask.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Three plain squares in pure colours, so a single pixel is enough to tell which sprite was drawn.
const char* kSprites = R"({ "pixelsPerUnit": 32, "sprites": {
    "red": { "svg": "svg/red.svg", "size": [1, 1] },
    "green": { "svg": "svg/green.svg", "size": [1, 1] },
    "blue": { "svg": "svg/blue.svg", "size": [1, 1] } } })";

struct WindowFrame : PaintFixture {
    void SetUp() override {
        setUpAssets(kSprites, {{"red.svg", squareSvg("#ff0000")}, {"green.svg", squareSvg("#00ff00")}, {"blue.svg", squareSvg("#0000ff")}});
    }
};

TEST_F(WindowFrame, ANewSceneKeepsThePicturesItSharesWithTheLastAndLetsTheOthersGo) {
    SpriteRenderer& red = sprite("red", "red", {-1, 0});
    sprite("green", "green", {1, 0});
    Object& holder = world.createObject("holder");
    // The same name is now used as a picture and as a mask. The cache answers for the two
    // separately, through the second argument of holds().
    holder.addComponent<SpriteMask>().sprite.name = "red";
    cache->prewarm(world);
    paint();
    ASSERT_TRUE(cache->holds("red"));
    ASSERT_TRUE(cache->holds("red", true));
    // The pointer is kept as the texture's identity, to be compared after the change of scene.
    SDL_Texture* green = cache->sprite("green", "the test").texture;
    world.destroy(red.object());
    // Both users of red have to go, the renderer and the mask, or one of its two forms would still
    // be wanted.
    world.destroy(holder);
    sprite("blue", "blue", {0, 1});
    world.frame(1.0 / 60);  // the destroys are done at the end of the frame
    // This has to come after the frame above. Before it, the destroyed objects would still be in
    // the world and would keep red.
    cache->keepOnlyWhat(world);
    EXPECT_FALSE(cache->holds("red"));
    EXPECT_FALSE(cache->holds("red", true));
    EXPECT_TRUE(cache->holds("green"));
    EXPECT_EQ(cache->sprite("green", "the test").texture, green);  // kept, not made again
    // Blue is already in the new scene, yet it is not held: keepOnlyWhat drops pictures and loads
    // none. That is left to prewarm.
    EXPECT_FALSE(cache->holds("blue"));
    cache->prewarm(world);
    EXPECT_TRUE(cache->holds("blue"));
    paint();
    // The pixels prove that the kept texture still draws beside the new one, and that nothing of
    // red is left on the screen.
    EXPECT_PRED2(near, at({0, 1}), (Rgb{0, 0, 255})) << at({0, 1});
    EXPECT_PRED2(near, at({1, 0}), (Rgb{0, 255, 0})) << at({1, 0});
    EXPECT_PRED2(near, at({-1, 0}), kBackdrop) << at({-1, 0});
}

TEST_F(WindowFrame, AFrameFillsAViewThatCoversTheWindowAndLeavesBarsBesideANarrowerOneBlack) {
    sprite("green", "green", {0, 0});
    painter->paintWindow(world, SDL_Rect{0, 0, kW, kH}, kW, kH);
    // SDL may queue drawing commands, so they are carried out before pixels are read.
    SDL_RenderFlush(renderer);
    EXPECT_PRED2(near, pixel({2, 2}), kBackdrop) << pixel({2, 2});
    EXPECT_PRED2(near, pixel({kW - 3, kH - 3}), kBackdrop);
    EXPECT_PRED2(near, at({0, 0}), (Rgb{0, 255, 0}));
    // A view narrower than the window: black bars at its sides.
    SDL_Rect view{40, 0, kW - 80, kH};
    // The paint before this one filled the whole window with the backdrop, so black at the sides
    // proves that this call draws the bars itself.
    painter->paintWindow(world, view, kW, kH);
    SDL_RenderFlush(renderer);
    // With a tolerance of 0 the bar must be exactly black. The bars are 40 pixels wide, so x 10
    // and kW - 10 lie inside them and x 45 below is just within the view.
    EXPECT_PRED3(nearWithin, pixel({10, 90}), (Rgb{0, 0, 0}), 0) << pixel({10, 90});
    EXPECT_PRED3(nearWithin, pixel({kW - 10, 90}), (Rgb{0, 0, 0}), 0) << pixel({kW - 10, 90});
    EXPECT_PRED2(near, pixel({45, 5}), kBackdrop) << pixel({45, 5});
    // The bars are equally wide, so the middle of the view is still the middle of the window.
    EXPECT_PRED2(near, pixel({kW / 2.0f, kH / 2.0f}), (Rgb{0, 255, 0}));
}

struct SceneSounds : ::testing::Test {
    TempDir dir;
    AssetManifest manifest;
    World world;
    AudioSystem& audio = world.addSystem<AudioSystem>(world);
    std::unique_ptr<SoundMirror> mirror;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Two seconds of silence, 16-bit mono: enough for SDL_mixer to load and play.
        auto le = [](std::uint32_t v, int bytes) {
            std::string s;
            for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
            return s;
        };
        // Two bytes a frame at 22050 frames a second for 2 seconds make 88200 bytes.
        std::string pcm(4 * 22050, '\0');
        std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
        std::string body = "WAVE" + fmt + "data" + le(static_cast<std::uint32_t>(pcm.size()), 4) + pcm;
        std::string wav = "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
        // All three names get the same sound, since the test counts loaded sounds and playing
        // channels and does not compare what is heard.
        for (const char* name : {"hum", "pop", "tap"}) writeFile(dir.path() + "/gen/sounds/" + name + ".wav", wav);
        manifest = AssetManifest(AssetDirs{dir.path(), dir.path() + "/gen"});
        manifest.readSounds(R"({ "sounds": { "hum": { "file": "hum.wav" }, "pop": { "file": "pop.wav" }, "tap": { "file": "tap.wav" } } })",
                            "sounds.json");
        audio.clipLength = clipLengthsOf(manifest);
        mirror = std::make_unique<SoundMirror>(manifest);
        ASSERT_TRUE(mirror->audible()) << "the dummy audio device should open";
    }
    void TearDown() override { mirror.reset(); }
    // Names a clip without playing it, so the source counts for prewarm and keepOnlyWhat but takes
    // no channel.
    AudioSource& speaker(const char* name, const char* clip) {
        auto& s = world.createObject(name).addComponent<AudioSource>();
        s.clip.name = clip;
        return s;
    }
};

TEST_F(SceneSounds, ANewSceneFreesTheSoundsNoneOfItsSourcesNamesUnlessOneStillPlays) {
    AudioSource& hum = speaker("hum", "hum");
    AudioSource& tap = speaker("tap", "tap");
    mirror->prewarm(world);
    EXPECT_EQ(mirror->loadedSounds(), 2u);
    // No source has pop as its clip, so prewarm did not load it. The mirror loads it when it
    // follows this one-shot, which makes the count 3.
    tap.playOneShot(SoundName{"pop"});  // heard across the change of scene
    world.frame(1.0 / 60);
    mirror->follow(world);
    ASSERT_EQ(mirror->loadedSounds(), 3u);
    ASSERT_EQ(Mix_Playing(-1), 1);
    world.destroy(hum.object());
    // The destroy is completed by this frame; until then hum would still be named by a source.
    world.frame(1.0 / 60);
    mirror->keepOnlyWhat(world);
    EXPECT_EQ(mirror->loadedSounds(), 2u);  // "tap" is named, "pop" still sounds, "hum" went
    mirror->follow(world);
    // Following the new scene must not cut off the one-shot, which has played for a small part of
    // its 2 seconds.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
