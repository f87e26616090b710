// Flip-book sprite tracks: "frames" shown in turn "every" so many seconds read as the keys one
// would write out by hand, and every slip in them is one exact error line.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/scene/clip_reader.hpp"

using namespace khana;
using ::testing::ElementsAre;
using json = nlohmann::json;

namespace {

// The keys of a sprite track as "time sprite" pairs: "0 a, 0.4 b".
std::string keysOf(const AnimTrack& track) {
    std::ostringstream out;
    // The separator goes before each key but the first. A key with an empty sprite still prints
    // its time and the space, so an empty frame at 0.5 reads as "0.5 " with nothing after it.
    for (std::size_t i = 0; i < track.keys.size(); ++i) out << (i ? ", " : "") << formatSeconds(track.keys[i].time) << " " << track.keys[i].sprite;
    return out.str();
}

// One row of the table of good clips. The clip text is pasted in as the value of "k", so it must
// be a whole JSON object with its own length and tracks.
struct FramesCase {
    std::string what;
    std::string clip;  // the clip "k"
    std::string keys;  // what its first track reads as
};

// GoogleTest finds this by argument type and prints the case's description on failure; without it
// the struct would be dumped as raw bytes.
void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.what; }

// Key number i falls at from + i * every and shows frame i modulo the number of frames, as long as
// it is not past until. Left out, from is 0 and until is the clip's length. With length 1 and a
// step of 0.3 the last key is at 0.9, since 1.2 would be outside. The end itself counts: 1.2 with
// a step of 0.4 gives four keys, although 1.2 / 0.4 in doubles comes out just under 3 and plain
// truncation would drop the last one.
const FramesCase kGood[] = {
    {"two frames alternate up to and including the clip's end",
     R"({ "length": 1.2, "tracks": [ { "property": "sprite", "frames": ["a", "b"], "every": 0.4 } ] })", "0 a, 0.4 b, 0.8 a, 1.2 b"},
    {"three frames cycle in their order", R"({ "length": 2, "tracks": [ { "property": "sprite", "frames": ["a", "b", "c"], "every": 0.5 } ] })",
     "0 a, 0.5 b, 1 c, 1.5 a, 2 b"},
    {"from and until bound the cycle",
     R"({ "length": 3, "tracks": [ { "property": "sprite", "frames": ["a", "b"], "every": 0.5, "from": 1, "until": 2 } ] })",
     "1 a, 1.5 b, 2 a"},
    {"a step that does not divide the clip stops at the last whole step",
     R"({ "length": 1, "tracks": [ { "property": "sprite", "frames": ["a", "b"], "every": 0.3 } ] })", "0 a, 0.3 b, 0.6 a, 0.9 b"},
    {"decimal steps still reach the end", R"({ "length": 3.6, "tracks": [ { "property": "sprite", "frames": ["a", "b"], "every": 0.4 } ] })",
     "0 a, 0.4 b, 0.8 a, 1.2 b, 1.6 a, 2 b, 2.4 a, 2.8 b, 3.2 a, 3.6 b"},
    {"an empty name shows no sprite", R"({ "length": 1, "tracks": [ { "property": "sprite", "frames": ["lamp", ""], "every": 0.5 } ] })",
     "0 lamp, 0.5 , 1 lamp"},
    {"one frame in a clip of no length is one key", R"({ "length": 0, "tracks": [ { "property": "sprite", "frames": ["a"], "every": 1 } ] })",
     "0 a"},
    {"the written-out keys still read as before",
     R"({ "length": 1, "tracks": [ { "path": "Spoon", "property": "sprite", "keys": [[0, "a"], [0.25, "a"], [1, "b"]] } ] })",
     "0 a, 0.25 a, 1 b"},
};

class FramesTrack : public ::testing::TestWithParam<FramesCase> {};

TEST_P(FramesTrack, ReadsAsTheKeysWrittenOut) {
    std::vector<std::string> errors;
    // The JSON goes in already parsed; the path given here is what error lines start with.
    auto read = readClips(json::parse(R"({ "k": )" + GetParam().clip + " }"), "scenes/t.json", errors);
    // Stops the test at the first reading error, and so shows the error text instead of failing
    // later on a clip that is not there.
    ASSERT_THAT(errors, ElementsAre());
    // Must hold before the at() below, which throws when the name is absent.
    ASSERT_EQ(read.clips->count("k"), 1u);
    const AnimationClip& clip = *read.clips->at("k");
    ASSERT_EQ(clip.tracks.size(), 1u);
    EXPECT_EQ(clip.tracks[0].property, AnimProperty::Sprite);
    EXPECT_EQ(keysOf(clip.tracks[0]), GetParam().keys);
}

// GoogleTest allows only letters, digits and underscores in the names of parameterised tests, so
// "a step of zero" becomes "a_step_of_zero". Two descriptions in one table that differ only in
// punctuation would give the same name, which GoogleTest refuses. The cast to unsigned char is
// needed because isalnum is undefined for negative values.
std::string caseName(const std::string& what) {
    std::string n = what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Table, FramesTrack, ::testing::ValuesIn(kGood), [](const auto& info) { return caseName(info.param.what); });

struct BadTrack {
    std::string what;
    // The length of 2 is what the expected lines refer to when they say "0 to 2".
    std::string track;  // the only track of a clip "k" of length 2
    std::string error;
};

void PrintTo(const BadTrack& c, std::ostream* os) { *os << c.what; }

const BadTrack kBad[] = {
    {"a step of zero", R"({ "property": "sprite", "frames": ["a", "b"], "every": 0 })",
     "scenes/t.json: clip \"k\": tracks[0].every: expected a number of seconds above 0, found 0"},
    {"a step backwards", R"({ "property": "sprite", "frames": ["a", "b"], "every": -0.4 })",
     "scenes/t.json: clip \"k\": tracks[0].every: expected a number of seconds above 0, found -0.4"},
    {"a step that is not a number", R"({ "property": "sprite", "frames": ["a", "b"], "every": "fast" })",
     "scenes/t.json: clip \"k\": tracks[0].every: expected a number of seconds above 0, found string"},
    {"no step", R"({ "property": "sprite", "frames": ["a", "b"] })",
     "scenes/t.json: clip \"k\": tracks[0]: missing \"every\" (seconds from one frame to the next)"},
    {"no frames", R"({ "property": "sprite", "frames": [], "every": 0.4 })",
     "scenes/t.json: clip \"k\": tracks[0].frames: expected at least one sprite name"},
    {"frames that are not a list", R"({ "property": "sprite", "frames": "a", "every": 0.4 })",
     "scenes/t.json: clip \"k\": tracks[0].frames: expected a list of sprite names, found string"},
    {"a frame that is not a name", R"({ "property": "sprite", "frames": ["a", 3], "every": 0.4 })",
     "scenes/t.json: clip \"k\": tracks[0].frames[1]: expected a sprite name, found number"},
    {"both keys and frames", R"({ "property": "sprite", "keys": [[0, "a"]], "frames": ["a"], "every": 1 })",
     "scenes/t.json: clip \"k\": tracks[0]: give either \"keys\" or \"frames\", not both"},
    {"frames on a number track", R"({ "property": "rotation", "frames": ["a"], "every": 1 })",
     "scenes/t.json: clip \"k\": tracks[0].frames: only a sprite track cycles frames; a rotation track lists \"keys\""},
    {"a step without frames", R"({ "property": "sprite", "keys": [[0, "a"]], "every": 1 })",
     "scenes/t.json: clip \"k\": tracks[0]: \"every\" goes with \"frames\""},
    {"a sprite track with neither keys nor frames", R"({ "property": "sprite" })",
     "scenes/t.json: clip \"k\": tracks[0]: expected \"keys\" ([time, sprite] pairs) or \"frames\" with \"every\""},
    {"a start outside the clip", R"({ "property": "sprite", "frames": ["a"], "every": 1, "from": 3 })",
     "scenes/t.json: clip \"k\": tracks[0].from: time 3 is outside the clip (0 to 2)"},
    {"an end before the start", R"({ "property": "sprite", "frames": ["a"], "every": 0.5, "from": 1.5, "until": 1 })",
     "scenes/t.json: clip \"k\": tracks[0].until: time 1 comes before from (1.5)"},
    {"a step so small it makes too many keys", R"({ "property": "sprite", "frames": ["a", "b"], "every": 0.0001 })",
     "scenes/t.json: clip \"k\": tracks[0].every: a frame every 0.0001 s from 0 to 2 makes more than 10000 keys"},
    {"frames that never show", R"({ "property": "sprite", "frames": ["a", "b", "c"], "every": 1.5 })",
     "scenes/t.json: clip \"k\": tracks[0].frames: only 2 of the 3 frames fit from 0 to 2; \"c\" never shows"},
    {"an unknown key", R"({ "property": "sprite", "frames": ["a"], "every": 1, "step": 1 })",
     "scenes/t.json: clip \"k\": tracks[0]: unknown key \"step\""},
};

class BadFramesTrack : public ::testing::TestWithParam<BadTrack> {};

// A slip in one track drops the whole clip, so no half-read clip is left under its name.
TEST_P(BadFramesTrack, GivesOneExactLineAndLeavesTheClipOut) {
    std::vector<std::string> errors;
    auto read = readClips(json::parse(R"({ "k": { "length": 2, "tracks": [ )" + GetParam().track + " ] } }"), "scenes/t.json", errors);
    // ElementsAre also fails on extra lines, so a slip that sets off a second, follow-on error is
    // caught here.
    EXPECT_THAT(errors, ElementsAre(GetParam().error));
    EXPECT_EQ(read.clips->count("k"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BadFramesTrack, ::testing::ValuesIn(kBad), [](const auto& info) { return caseName(info.param.what); });

// Sprite names from cycled frames and from written-out keys end up in the same set. The empty name
// means no sprite and is left out.
TEST(FramesTrackNames, GoToTheAssetCheckLikeWrittenOutKeys) {
    std::vector<std::string> errors;
    // With a step of 0.25 over 1 s the three frames make five keys, and the first two names come
    // round twice; the set still holds each once.
    auto read = readClips(json::parse(R"({ "stir": { "length": 1, "tracks": [
        { "property": "sprite", "frames": ["masala_mass", "masala_mass_turn", ""], "every": 0.25 },
        { "path": "Spoon", "property": "sprite", "keys": [[0, "spoon"]] } ] } })"),
                          "scenes/t.json", errors);
    ASSERT_THAT(errors, ElementsAre());
    EXPECT_EQ(read.sprites, (std::set<std::string>{"masala_mass", "masala_mass_turn", "spoon"}));
}

}  // namespace
