// SDL_mixer follows the engine's audio state (on SDL's dummy device: no sound card needed).
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/present/sound_mirror.hpp"
#include "platform/render/sound_length.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Writes the low byte first, as WAV files need. For example le(2000, 2) gives the bytes D0 07. At
// most 4 bytes may be asked for, since the value has 32 bits.
std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
    return s;
}

// Two seconds of a quiet square wave, 16-bit mono.
std::string tone(int rate, double seconds) {
    std::string pcm;
    int frames = static_cast<int>(rate * seconds);
    // The level flips every 50 frames, starting low. The cast keeps the two's complement bits, so
    // -2000 becomes 63536, stored as 30 F8.
    for (int i = 0; i < frames; ++i) pcm += le(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000), 2);
    std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2);
    // The data length counts the samples alone, while the RIFF length below counts all that
    // follows it. For 2 seconds at 22050 that is 88200 bytes of samples and 88236 in the body.
    std::string body = "WAVE" + fmt + "data" + le(static_cast<std::uint32_t>(pcm.size()), 4) + pcm;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

struct SoundMirrorTest : ::testing::Test {
    TempDir dir;
    AssetManifest manifest;
    World world;
    AudioSystem& audio = world.addSystem<AudioSystem>(world);
    std::unique_ptr<SoundMirror> mirror;
    AudioSource* source = nullptr;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The files must be on disk before the clip lengths and the mirror use them. The manifest
        // also names lost.wav, which is deliberately not written.
        writeFile(dir.path() + "/gen/sounds/hum.wav", tone(22050, 2));
        writeFile(dir.path() + "/gen/sounds/pop.wav", tone(22050, 1));
        manifest = AssetManifest(AssetDirs{dir.path(), dir.path() + "/gen"});
        manifest.readSounds(R"({ "sounds": { "hum": { "file": "hum.wav" }, "pop": { "file": "pop.wav" },
                                             "lost": { "file": "lost.wav" } } })", "sounds.json");
        audio.clipLength = clipLengthsOf(manifest);
        mirror = std::make_unique<SoundMirror>(manifest);
        ASSERT_TRUE(mirror->audible()) << "the dummy audio device should open";
        Object& o = world.createObject("Speaker");
        source = &o.addComponent<AudioSource>();
        source->awake();
        source->clip.name = "hum";
    }
    // Releases the mirror while the world and the manifest it worked with still exist.
    void TearDown() override { mirror.reset(); }
    // The engine moves first and the mirror follows, so a call on the source is checked against
    // SDL_mixer after the next frame().
    void frame() {
        world.frame(1.0 / 60);
        mirror->follow(world);
    }
};

TEST_F(SoundMirrorTest, VoicesStartPauseAndStopWithTheirSource) {
    source->volume = 0.5f;
    source->play();
    frame();
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The mirror does not tell which channel it took, so the test looks for the first one that
    // plays.
    int ch = -1;
    for (int i = 0; i < MIX_CHANNELS * 4 && ch < 0; ++i)
        if (Mix_Playing(i)) ch = i;
    ASSERT_GE(ch, 0);
    // A volume of -1 asks for the current value without changing it. Half of 128 is 64.
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);
    source->playOneShot(SoundName{"pop"}, 0.5f);
    frame();
    EXPECT_EQ(Mix_Playing(-1), 2);  // the one-shot plays over the clip
    source->pause();
    frame();
    // Pausing the source holds its one-shot as well as its clip, so both channels count.
    EXPECT_EQ(Mix_Paused(-1), 2);
    source->unPause();
    frame();
    EXPECT_EQ(Mix_Paused(-1), 0);
    world.setTimeScale(0);  // game time stands still: so does the sound
    frame();
    EXPECT_EQ(Mix_Paused(-1), 2);
    world.setTimeScale(1);
    source->stop();
    frame();
    // Stopping ends the one-shot too: just a few frames of its one second have passed, so it has
    // not run out by itself.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundMirrorTest, ARestartIsANewVoiceAndAMissingFileStaysSilent) {
    source->play();
    frame();
    source->play();  // from the top again: the old voice gives way
    frame();
    EXPECT_EQ(Mix_Playing(-1), 1);
    source->stop();
    LogCapture log;
    source->clip.name = "lost";
    source->play();
    frame();
    frame();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(source->isPlaying());  // the engine's state goes on; only the speaker is quiet
    EXPECT_TRUE(log.saw("sound \"lost\"", "lost.wav"));
}

}  // namespace
