// The `shared` condition: what the last share handed over, a text or a picture file.
#include "platform/automation/conditions.hpp"
#include "platform/automation/script_parser.hpp"
#include "platform/services/services.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// Conditions are judged against one recorder that lives as long as the test, so a share recorded
// between two calls of check changes what the second call sees.
struct SharedCondition : ::testing::Test {
    World world;
    automation::Recorder recorder{world};

    // Puts expect in front of a bare condition to make a one-line script, then evaluates the
    // condition held by that line's step. The text has to parse as an expect step, because
    // std::get throws when the step is of another type.
    automation::Verdict check(const std::string& text) {
        auto parsed = automation::parseScript("expect " + text, "s.play");
        EXPECT_TRUE(parsed.ok()) << text << ": " << (parsed.errors.empty() ? "" : parsed.errors[0].message);
        // EXPECT_TRUE records the failure and runs on, and ASSERT_TRUE cannot be used in a
        // function that returns a value, so this return keeps lines[0] from being read after a
        // failed parse.
        if (!parsed.ok()) return {};
        return automation::evaluate(std::get<automation::ExpectStep>(parsed.script.lines[0].step).condition, world, recorder);
    }
};

struct Case {
    const char* condition;
    bool holds;
    const char* found;
};

TEST_F(SharedCondition, NothingHoldsBeforeTheFirstShare) {
    for (const char* c : {"shared text \"\"", "shared picture \"\""}) {
        auto v = check(c);
        EXPECT_FALSE(v.holds) << c;
        EXPECT_EQ(v.found, "nothing shared") << c;
    }
    EXPECT_TRUE(check("not shared text \"Cook\"").holds);
}

TEST_F(SharedCondition, ReadsTheKindAndAPartOfTheLastShare) {
    // The picture goes first so that it is no longer the last share: the third case below names a
    // part of its path, yet does not hold and reports the text instead.
    recorder.shared("picture", "path", "/data/cache/shared img.png");
    recorder.shared("text", "text", "Get the game!\nCheers");
    const Case afterText[] = {
        {"shared text \"Cheers\"", true, "last share text \"Get the game!\nCheers\""},
        {"shared text \"Bye\"", false, "last share text \"Get the game!\nCheers\""},
        {"shared picture \"shared img.png\"", false, "last share text \"Get the game!\nCheers\""},
    };
    for (const Case& c : afterText) {
        auto v = check(c.condition);
        EXPECT_EQ(v.holds, c.holds) << c.condition;
        EXPECT_EQ(v.found, c.found) << c.condition;
    }
    recorder.shared("picture", "path", "/data/cache/shared img.png");
    EXPECT_TRUE(check("shared picture \"shared img.png\"").holds);
    EXPECT_FALSE(check("shared text \"Cheers\"").holds);
}

TEST_F(SharedCondition, ASharedPictureIsRecordedWithTheCopyItKept) {
    World w;
    TempDir dir;
    auto& services = w.addSystem<Services>(w, ServicesOptions{dir.path(), dir.path(), dir.path() + "/cache", dir.path() + "/pics", 7u});
    automation::Recorder r(w);
    std::vector<automation::Event> events;
    r.sink = [&](const automation::Event& e) { events.push_back(e); };
    ASSERT_TRUE(services.share().sharePng({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 7}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "share");
    EXPECT_EQ(events[0].fields["kind"], "picture");
    EXPECT_EQ(events[0].fields["path"], dir.path() + "/cache/shared img.png");
    EXPECT_EQ(events[0].fields["copy"], dir.path() + "/pics/Khana Kitchen picture.png");
    ASSERT_NE(r.lastShare(), nullptr);
    // The event carries two paths, but the value kept as the last share is the one in the cache,
    // not the copy in the pics folder.
    EXPECT_EQ(r.lastShare()->value, dir.path() + "/cache/shared img.png");
}

TEST(SharedConditionSyntax, NamesTheKindFirst) {
    auto bad = automation::parseScript("expect shared file \"x\"", "s.play");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].message, "expected 'text' or 'picture', found 'file'");
    auto noPart = automation::parseScript("until shared picture", "s.play");
    ASSERT_EQ(noPart.errors.size(), 1u);
    EXPECT_EQ(noPart.errors[0].message, "expected a part of the file's path in double quotes, found the end of the line");
}

}  // namespace
