/*
 * Feeds short play scripts to the parser and checks the steps, conditions and errors that come
 * back, with no world and nothing played. Most tests go through a helper that parses one text and,
 * for one-line scripts, through a second that unwraps the single step. A good line becomes one
 * entry that holds a variant of step types, so each test names the type it expects and a different
 * one throws. Bad lines become errors with a line number and a message, and parsing carries on
 * after them. The number parser and the error formatter are also called directly.
 */
#include <gtest/gtest.h>

#include "platform/automation/script_lexer.hpp"
#include "platform/automation/script_parser.hpp"

using namespace khana::automation;

namespace {

// The name handed over here is not part of the messages the parser stores: the malformed-line test
// compares those without it, and formatError is given the name again to build the full text.
ParsedScript parse(const std::string& text) { return parseScript(text, "t.play"); }

// Returns a reference into p, so p must live as long as the result is used. A temporary is enough
// when a field is read in the same expression, as the focus test does. An empty script makes at(0)
// throw, and a step of another type makes std::get throw, so a wrong parse fails the test and is
// never read as the wrong step.
template <class S>
const S& only(const ParsedScript& p) {
    // These are EXPECT and not ASSERT because ASSERT returns without a value, which a function
    // with a result does not allow. The text after << is built only when the check fails.
    EXPECT_TRUE(p.ok()) << (p.errors.empty() ? "" : p.errors[0].message);
    EXPECT_EQ(p.script.lines.size(), 1u);
    return std::get<S>(p.script.lines.at(0).step);
}

// The reference points into the caller's ParsedScript, so that has to be a named variable if the
// condition is kept.
const Condition& conditionOf(const ParsedScript& p) { return only<ExpectStep>(p).condition; }

}  // namespace

// The first seven lines give KeyStep and are checked from a table. The last two are checked by
// hand, since Escape gives a KeyBackStep and follow gives a FollowStep.
TEST(ScriptParser, KeysOfTheFocusAndTheirForms) {
    auto p = parse(
        "key Tab\n"
        "key down Space\n"
        "key up Space\n"
        "key Right until focus on \"Biryani\" within 4\n"
        "key Tab until focus\n"
        "key circle for 2\n"
        "key circle until not exists \"Spoon\" within 40\n"
        "key Escape\n"
        "follow \"Basket\" to \"Date\" for 5 by keys\n");
    ASSERT_TRUE(p.ok()) << p.errors[0].message;
    const auto& l = p.script.lines;
    // Has to stop the test when it fails, because the checks below index up to l[8].
    ASSERT_EQ(l.size(), 9u);
    using K = KeyStep::Kind;
    struct Want {
        K kind;
        const char* key;
        bool until;
        // How long the step lasts after 'for', or how long it may wait after 'until'. It is 0 for
        // a plain press, down or up.
        double seconds;
    };
    // The rows stand in the order of the script lines. The fifth, 'key Tab until focus', has no
    // 'within' and so shows the default limit of 10 seconds. A circle has no key, which gives an
    // empty string.
    const Want want[] = {{K::Press, "Tab", false, 0},  {K::Down, "Space", false, 0}, {K::Up, "Space", false, 0},
                         {K::Press, "Right", true, 4}, {K::Press, "Tab", true, 10},  {K::Circle, "", false, 2},
                         {K::Circle, "", true, 40}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const auto& k = std::get<KeyStep>(l[i].step);
        EXPECT_EQ(k.kind, want[i].kind) << "line " << i + 1;
        EXPECT_EQ(k.key, want[i].key) << "line " << i + 1;
        EXPECT_EQ(k.until.has_value(), want[i].until) << "line " << i + 1;
        EXPECT_DOUBLE_EQ(k.seconds, want[i].seconds) << "line " << i + 1;
    }
    const Condition& focus = *std::get<KeyStep>(l[3].step).until;
    EXPECT_EQ(focus.kind, Condition::Kind::Focus);
    EXPECT_EQ(focus.text, "Biryani");
    // A bare 'focus' is told from 'focus on "Biryani"' by its empty text alone; the kind is the
    // same.
    EXPECT_EQ(std::get<KeyStep>(l[4].step).until->text, "");
    EXPECT_FALSE(std::get<KeyBackStep>(l[7].step).seconds);  // Escape is the back key
    EXPECT_TRUE(std::get<FollowStep>(l[8].step).byKeys);
}

// Nineteen lines of text give seventeen steps, because the comment line and the blank one leave no
// entry. The indexes below therefore run two behind the lines of text: 'wait 1.5' is the third
// line and l[0].
TEST(ScriptParser, StepsAndTheirArguments) {
    auto p = parse(
        "# a comment line\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "frames 3\n"
        "tap \"Pot\"\n"
        "tap-at -1.25 .5\n"
        "drag \"Oil\" to \"Pot\" over 1\n"
        "drag @BowlCol to-at 2 -3\n"
        "stir \"Spoon\" on \"Pot\" for 12\n"
        "stir \"Spoon\" until active \"next\" within 20\n"
        "hold \"Tap\" for 2\n"
        "follow \"Basket\" to \"Date\" for 60\n"
        "follow @Drag to @Rigidbody for 1.5 speed 4\n"
        "key back\n"
        "key back for 0.5\n"
        "until scene 3\n"
        "screenshot menu-1\n"
        "echo hello,  world # not printed\n"
        "echo \"# printed\"\n");
    ASSERT_TRUE(p.ok()) << p.errors[0].message;
    const auto& l = p.script.lines;
    ASSERT_EQ(l.size(), 17u);
    // The number is the line in the text, not the index of the step, so messages still point at
    // the right place when comments and blank lines come before it.
    EXPECT_EQ(l[0].number, 3);
    EXPECT_DOUBLE_EQ(std::get<WaitStep>(l[0].step).seconds, 1.5);
    EXPECT_EQ(std::get<FramesStep>(l[1].step).frames, 3);
    EXPECT_EQ(std::get<TapStep>(l[2].step).at.object->text, "Pot");
    auto at = std::get<TapStep>(l[3].step).at;
    // A tap has either an object or a point. An empty object is what marks the point as the one to
    // use.
    EXPECT_FALSE(at.object);
    EXPECT_FLOAT_EQ(at.point.x, -1.25f);
    EXPECT_FLOAT_EQ(at.point.y, 0.5f);
    auto d = std::get<DragStep>(l[4].step);
    EXPECT_EQ(d.from.text, "Oil");
    EXPECT_EQ(d.to.object->text, "Pot");
    EXPECT_DOUBLE_EQ(d.seconds, 1);
    auto d2 = std::get<DragStep>(l[5].step);
    // The '@' is turned into the kind and is not kept in the text; display() puts it back for
    // messages.
    EXPECT_EQ(d2.from.kind, ObjectRef::Kind::Class);
    EXPECT_EQ(d2.from.display(), "@BowlCol");
    // No 'over' was written, so this is the default length of a drag.
    EXPECT_DOUBLE_EQ(d2.seconds, 0.6);
    EXPECT_FLOAT_EQ(d2.to.point.y, -3);
    auto s = std::get<StirStep>(l[6].step);
    EXPECT_EQ(s.on->text, "Pot");
    EXPECT_DOUBLE_EQ(s.seconds, 12);
    EXPECT_FALSE(s.until);
    auto s2 = std::get<StirStep>(l[7].step);
    EXPECT_FALSE(s2.on);
    ASSERT_TRUE(s2.until);
    // The source is the condition as it was typed, without the 'within 20' after it. The runner
    // quotes it in its failure messages.
    EXPECT_EQ(s2.until->source, "active \"next\"");
    // One field serves both forms of stir: the length after 'for', as in the line before, and the
    // limit after 'until' here.
    EXPECT_DOUBLE_EQ(s2.seconds, 20);
    EXPECT_DOUBLE_EQ(std::get<HoldStep>(l[8].step).seconds, 2);
    auto f = std::get<FollowStep>(l[9].step);
    EXPECT_EQ(f.object.text, "Basket");
    EXPECT_EQ(f.target.text, "Date");
    EXPECT_DOUBLE_EQ(f.seconds, 60);
    // The default speed in world units a second, used when the line has no 'speed'.
    EXPECT_DOUBLE_EQ(f.speed, 10);
    auto f2 = std::get<FollowStep>(l[10].step);
    EXPECT_EQ(f2.target.display(), "@Rigidbody");
    EXPECT_DOUBLE_EQ(f2.seconds, 1.5);
    EXPECT_DOUBLE_EQ(f2.speed, 4);
    // No time at all is kept apart from a time of 0. The runner turns it into a press of one
    // frame.
    EXPECT_FALSE(std::get<KeyBackStep>(l[11].step).seconds);
    EXPECT_DOUBLE_EQ(*std::get<KeyBackStep>(l[12].step).seconds, 0.5);
    // A plain 'until' waits up to 30 seconds by default, while 'key ... until' waits 10.
    EXPECT_DOUBLE_EQ(std::get<UntilStep>(l[13].step).within, 30);
    EXPECT_EQ(std::get<ScreenshotStep>(l[14].step).name, "menu-1");
    // Unquoted echo text is taken as it stands, so the two spaces inside survive, while the
    // comment and the space before it are cut. In the next line the quotes keep the '#' as text
    // and are themselves dropped.
    EXPECT_EQ(std::get<EchoStep>(l[15].step).text, "hello,  world");
    EXPECT_EQ(std::get<EchoStep>(l[16].step).text, "# printed");
}

// One row for each form of condition. Each is parsed as an 'expect' line, and every field is
// compared, including those the form does not use, which must keep their defaults: Eq, 0 and empty
// strings.
TEST(ScriptParser, Conditions) {
    using K = Condition::Kind;
    using O = CompareOp;
    struct Case {
        const char* text;
        K kind;
        const char* object;  // the object a condition is about
        const char* name;    // its name, key, field or text argument
        O op;
        double value;
        bool negated;
    };
    // Where the quoted word ends up depends on the condition. 'active "next"' fills the object,
    // but 'exists "Lid"' and 'played "Click"' fill the text. A sprite or text comparison fills
    // both. Each 'not' flips the flag, so 'not not' gives false again.
    const Case cases[] = {
        {"scene 4", K::Scene, "", "", O::Eq, 4, false},
        {"scene-name \"3.RiceBowl\"", K::SceneName, "", "3.RiceBowl", O::Eq, 0, false},
        {"active \"next\"", K::Active, "next", "", O::Eq, 0, false},
        {"not active \"next\"", K::Active, "next", "", O::Eq, 0, true},
        {"not not active \"next\"", K::Active, "next", "", O::Eq, 0, false},
        {"exists \"Lid\"", K::Exists, "", "Lid", O::Eq, 0, false},
        {"x \"A\" > 3.9", K::X, "A", "", O::Gt, 3.9, false},
        {"y \"A\" <= -1", K::Y, "A", "", O::Le, -1, false},
        {"local-y \"A\" != 0", K::LocalY, "A", "", O::Ne, 0, false},
        {"scale \"A\" >= 1.2", K::Scale, "A", "", O::Ge, 1.2, false},
        {"rotation \"A\" < 90", K::Rotation, "A", "", O::Lt, 90, false},
        {"alpha \"A\" == 0", K::Alpha, "A", "", O::Eq, 0, false},
        {"fill \"Bar1\" == 1", K::Fill, "Bar1", "", O::Eq, 1, false},
        {"sprite \"A\" == \"pot_full\"", K::Sprite, "A", "pot_full", O::Eq, 0, false},
        {"text \"Hours\" != \"3\"", K::Text, "Hours", "3", O::Ne, 0, false},
        {"visible \"A\"", K::Visible, "A", "", O::Eq, 0, false},
        {"collider \"A\"", K::Collider, "A", "", O::Eq, 0, false},
        {"button @ActionButton", K::Button, "ActionButton", "", O::Eq, 0, false},
        {"pref \"Con\" == 1", K::Pref, "", "Con", O::Eq, 1, false},
        {"gm Baryani == 1", K::Gm, "", "Baryani", O::Eq, 1, false},
        {"timescale == 1", K::TimeScale, "", "", O::Eq, 1, false},
        {"playing \"Sounds\"", K::Playing, "", "Sounds", O::Eq, 0, false},
        {"played \"Click\"", K::Played, "", "Click", O::Eq, 0, false},
        {"log \"Start\"", K::Log, "", "Start", O::Eq, 0, false},
        {"url \"https://\"", K::Url, "", "https://", O::Eq, 0, false},
        {"hint", K::Hint, "", "", O::Eq, 0, false},
        {"hint on \"oil-bottle\"", K::Hint, "", "oil-bottle", O::Eq, 0, false},
        {"not hint on \"next\"", K::Hint, "", "next", O::Eq, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The blanks and the note are added to show that the source stops at the end of the
        // condition: it must equal the row's text exactly, without them.
        auto p = parse(std::string("expect ") + c.text + "  # note");
        const Condition& got = conditionOf(p);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.negated, c.negated);
        EXPECT_EQ(got.op, c.op);
        EXPECT_DOUBLE_EQ(got.value, c.value);
        EXPECT_EQ(got.source, c.text);
        EXPECT_EQ(got.object.text, c.object);
        EXPECT_EQ(got.text, c.name);
    }
}

// Both words give the same step type and differ only in its flag.
TEST(ScriptParser, FocusIsLostAndComesBack) {
    EXPECT_FALSE(only<FocusStep>(parse("focus lost\n")).focused);
    EXPECT_TRUE(only<FocusStep>(parse("focus back\n")).focused);
}

// All the bad lines go through one parse, which shows that an error on one line neither stops the
// parser nor spills over into the next.
TEST(ScriptParser, EveryMalformedLineIsReportedWithItsNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // In the messages a bare word that was found stands in single quotes and a string keeps its
    // double ones, so 'tap Pot' and 'tap "Pot"' can be told apart. A line that is too short names
    // the end of the line as what was found.
    const Case cases[] = {
        {"tapp \"Pot\"", "unknown command 'tapp'"},
        {"\"Pot\"", "expected a command, found \"Pot\""},
        {"tap Pot", "expected an object (\"NAME\" or @Class), found 'Pot'"},
        {"tap \"\"", "an object name is empty"},
        {"tap @", "expected an object (\"NAME\" or @Class), found '@'"},
        {"tap \"Pot", "a string is not closed (missing \")"},
        {"tap \"Pot\" now", "unexpected 'now' at the end of the line"},
        {"tap-at 1", "expected a y coordinate, found the end of the line"},
        {"tap-at 1 2e3", "expected a y coordinate, found '2e3'"},
        {"tap-at 1 9999999", "a world point is out of range"},
        {"wait", "expected a number of seconds, found the end of the line"},
        {"wait -1", "a time cannot be negative"},
        {"wait nan", "expected a number of seconds, found 'nan'"},
        {"wait 1.2.3", "expected a number of seconds, found '1.2.3'"},
        {"wait 100000", "a time may be at most 86400 seconds"},
        {"frames 1.5", "a number of frames must be a whole number, 0 or more"},
        {"drag \"A\" \"B\"", "expected 'to' or 'to-at', found \"B\""},
        {"drag \"A\" to \"B\" over", "expected a number of seconds, found the end of the line"},
        {"stir \"S\" on \"P\"", "expected 'for' or 'until', found the end of the line"},
        {"stir \"S\" until", "expected a condition, found the end of the line"},
        {"hold \"T\" 2", "expected 'for', found '2'"},
        {"follow \"B\" for 2", "expected 'to', found 'for'"},
        {"follow \"B\" to \"D\"", "expected 'for', found the end of the line"},
        {"follow \"B\" to \"D\" for 2 speed 0", "a speed is more than 0 and at most 1000 world units a second"},
        {"key enter", "unknown key 'enter' (keys: back, Escape, Up, Down, Left, Right, Tab, Enter, Space, Shift)"},
        {"key down back", "unknown key 'back' (keys: back, Escape, Up, Down, Left, Right, Tab, Enter, Space, Shift)"},
        {"key Tab until", "expected a condition, found the end of the line"},
        {"key Tab for 2", "unexpected 'for' at the end of the line"},
        {"key circle", "expected 'for' or 'until', found the end of the line"},
        {"follow \"B\" to \"D\" for 2 by mouse", "expected 'keys' or 'pad', found 'mouse'"},
        {"pad Z", "unknown button 'Z' (buttons: A, B, X, Y, Start, Back, Up, Down, Left, Right)"},
        {"pad down", "expected a button of the pad, found the end of the line"},
        {"pad stick 2 0", "the stick goes from -1 to 1 each way"},
        {"pad stick 0", "expected the stick's y, -1 to 1, found the end of the line"},
        {"pad circle", "expected 'for' or 'until', found the end of the line"},
        {"expect focus \"A\"", "unexpected \"A\" at the end of the line"},
        {"expect focus on", "expected an object name in double quotes, found the end of the line"},
        {"focus away", "expected 'lost' or 'back', found 'away'"},
        {"until", "expected a condition, found the end of the line"},
        {"until active \"A\" within", "expected a number of seconds, found the end of the line"},
        {"expect shiny \"A\"", "unknown condition 'shiny'"},
        {"expect hint on", "expected an object name in double quotes, found the end of the line"},
        {"expect hint on \"\"", "an object name is empty"},
        {"expect hint \"A\"", "unexpected \"A\" at the end of the line"},
        {"expect x \"A\" = 1", "expected a comparison (==, !=, <, <=, >, >=), found '='"},
        {"expect x \"A\" ==", "expected a number, found the end of the line"},
        {"expect sprite \"A\" < \"b\"", "only == and != compare names and texts"},
        {"expect sprite \"A\" == b", "expected a sprite name in double quotes, found 'b'"},
        {"expect scene 1.5", "a build index must be a whole number"},
        {"expect gm 1x == 1", "expected a GameManager field, found '1x'"},
        {"expect pref Con == 1", "expected a preference key in double quotes, found 'Con'"},
        {"screenshot ../up", "a screenshot name may hold only letters, digits, '_', '-' and '.' (not first), found '../up'"},
        {"screenshot \"a/b\"", "a screenshot name may hold only letters, digits, '_', '-' and '.' (not first), found \"a/b\""},
        {"screenshot", "expected a screenshot name, found the end of the line"},
    };
    std::string text = "wait 1\n";
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    auto p = parse(text);
    // Exactly one error for each bad line. The test must stop here if the counts differ, since the
    // loop indexes both lists with the same i.
    ASSERT_EQ(p.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(p.errors[i].line, static_cast<int>(i) + 2);
        EXPECT_EQ(p.errors[i].message, cases[i].message);
    }
    // The form is name, line number and message, parted by colons.
    EXPECT_EQ(formatError("t.play", p.errors[0]), "t.play:2: unknown command 'tapp'");
}

TEST(ScriptParser, StringsUndoTheirEscapesAndLinesMayEndInCrLf) {
    auto p = parse("tap \"say \\\"hi\\\" \\\\ # here\"\r\nwait 1\r\n");
    ASSERT_TRUE(p.ok()) << p.errors[0].message;
    ASSERT_EQ(p.script.lines.size(), 2u);
    EXPECT_EQ(std::get<TapStep>(p.script.lines[0].step).at.object->text, "say \"hi\" \\ # here");
}

TEST(ScriptParser, DecimalsOnly) {
    // What is tested is whether a number came back, not its value: "0" and "-0" must pass too.
    for (const char* good : {"0", "-0", "+2", "3.", ".5", "-12.25", "007"}) EXPECT_TRUE(parseDecimal(good)) << good;
    // Exponents, hex, infinity and a decimal comma are refused, as is a blank after the digits.
    // The whole string has to be the number.
    for (const char* bad : {"", "-", ".", "1e3", "0x10", "inf", "1,5", "--1", "1 "}) EXPECT_FALSE(parseDecimal(bad)) << bad;
    // Four hundred nines are close to 1e400, and a double ends near 1.8e308.
    EXPECT_FALSE(parseDecimal(std::string(400, '9')));  // out of range, not infinity
}

// Two 'not's are fine, as the conditions test shows, but the depth must have a limit: a parser
// that called itself for each of these 100000 words could run out of stack. The line gives one
// error, not one for each 'not'.
TEST(ScriptParser, DeepNegationIsAnErrorNotAStackOverflow) {
    std::string line = "expect";
    for (int i = 0; i < 100000; ++i) line += " not";
    auto p = parse(line + " active \"A\"");
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0].message, "too many 'not's");
}
