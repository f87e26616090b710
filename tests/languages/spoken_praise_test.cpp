// The praise is spoken in the game's language: the build makes each clip in Hindi and Urdu,
// and the sound plays the one of the language shown now.
#include <gtest/gtest.h>

#include "app/game_world.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/text/translator.hpp"

namespace khana::test {
namespace {

TEST(SpokenPraise, EveryPraiseIsMadeInEachLanguage) {
    const AssetManifest& manifest = AssetManifest::of(KHANA_SOURCE_DIR);
    for (const char* clip : {"praise_1", "praise_7", "amazing", "great_job", "very_good"})
        for (const char* code : {"", ".hi", ".ur"}) {
            const SoundDef* def = manifest.sound(std::string(clip) + code);
            ASSERT_NE(def, nullptr) << clip << code;
            EXPECT_FALSE(manifest.soundPath(*def).empty()) << clip << code << ": the build makes its file";
        }
}

TEST(SpokenPraise, TheClipOfTheLanguageShownNowPlaysAndOnTheVoicesChannel) {
    TempDir data;
    EngineOptions o{KHANA_SOURCE_DIR, data.path(), 1u, true, {}, Language::Hindi};
    auto world = makeGameWorld(o);
    Object& o1 = world->createObject("Praise");
    AudioSource& source = o1.addComponent<AudioSource>();
    source.playOneShot(SoundName{"amazing"});
    source.playOneShot(SoundName{"click_01"});
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShots()[0].clip, "amazing.hi");
    EXPECT_EQ(source.oneShots()[1].clip, "click_01");  // a sound with no words is the same in every language
    EXPECT_EQ(world->system<AudioSystem>()->channel("amazing.hi"), AudioChannel::Voice);

    world->system<Translator>()->setLanguage(Language::Urdu);
    source.playOneShot(SoundName{"amazing"});
    EXPECT_EQ(source.oneShots().back().clip, "amazing.ur");
    world->system<Translator>()->setLanguage(Language::English);
    source.playOneShot(SoundName{"amazing"});
    EXPECT_EQ(source.oneShots().back().clip, "amazing");
}

}  // namespace
}  // namespace khana::test
