/*
 * Turns script text into typed steps, one for each readable line that holds a token, and gathers a
 * message for each line it cannot read. parseScript cuts the text at newlines, lexes each piece
 * and gives it to a fresh LineParser, whose step() picks the command by its first word and walks
 * the tokens left to right through small readers. A reader that meets the wrong token throws
 * Malformed, which parseScript catches, so a bad line does not hide the ones after it. Whether a
 * class or field exists is not asked here, since the parser sees nothing but text.
 */
#include "platform/automation/script_parser.hpp"

#include <cmath>

#include "platform/automation/script_lexer.hpp"

namespace khana::automation {

std::string ObjectRef::display() const { return kind == Kind::Class ? "@" + text : "\"" + text + "\""; }

std::string formatError(const std::string& file, const ScriptError& e) {
    return file + ":" + std::to_string(e.line) + ": " + e.message;
}

namespace {

// Carries a message out of the nested readers to parseScript, which catches it line by line and
// adds the line number. It does not derive from std::exception, so a handler for that type would
// let it through.
struct Malformed {
    std::string message;
};

// ASCII letters, digits and '_', with no digit first: "_a1" passes, "1a" and the empty text do
// not.
bool identifier(std::string_view s) {
    if (s.empty()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Screenshot names become file names inside the screenshots folder: no separators, no
// leading dot, nothing a shell or a path could read as more than a name.
bool safeFileName(std::string_view s) {
    // The tests on the first character rule out "." and "..", and a name that a command-line tool
    // would take for an option; a later dot is fine, as in "a.b". The length counts bytes.
    if (s.empty() || s.size() > 100 || s[0] == '.' || s[0] == '-') return false;
    for (char c : s) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

// Names and texts go into messages: keep them short and printable there.
std::string shown(const std::string& s) {
    std::string out;
    // The cast matters where char is signed: without it the bytes of UTF-8 text, from 0x80 up,
    // would be negative, count as less than 0x20 and turn into '?'.
    for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return s.size() > 40 ? out + "..." : out;
}

// Reads the tokens of one line with a cursor, pos_, that moves forward, save where a reader hands
// back the token it has just taken. It keeps a reference to the token list and a view of the raw
// line, so both must outlive it. One object serves one call of step(), which gives a complete step
// or throws.
class LineParser {
public:
    LineParser(const LexedLine& lexed, std::string_view raw) : toks_(lexed.tokens), raw_(raw), end_(lexed.contentEnd) {}

    Step step() {
        const Token& cmd = next("a command");
        // A quoted "wait" is refused here: commands, like the keywords after them, have to be bare
        // words.
        if (cmd.kind != Token::Kind::Word) fail("expected a command, found " + describe(cmd));
        const std::string& c = cmd.text;
        Step s;
        if (c == "wait") {
            s = WaitStep{seconds("a number of seconds")};
        } else if (c == "frames") {
            s = FramesStep{frameCount()};
        } else if (c == "tap") {
            s = TapStep{Target{objectRef(), {}}};
        } else if (c == "tap-at") {
            s = TapStep{Target{std::nullopt, point()}};
        } else if (c == "drag") {
            s = drag();
        } else if (c == "stir") {
            s = stir();
        } else if (c == "hold") {
            HoldStep h{objectRef(), 0};
            word("for");
            h.seconds = seconds("a number of seconds");
            s = h;
        } else if (c == "follow") {
            s = follow();
        } else if (c == "key") {
            s = key();
        } else if (c == "pad") {
            s = pad();
        } else if (c == "until") {
            UntilStep u{condition(), 30};
            if (acceptWord("within")) u.within = seconds("a number of seconds");
            s = u;
        } else if (c == "expect") {
            s = ExpectStep{condition()};
        } else if (c == "screenshot") {
            // The token's kind is not tested, so the name may be bare or quoted. A quoted one with
            // a blank in it still fails, as safeFileName takes no blanks.
            const Token& n = next("a screenshot name");
            if (!safeFileName(n.text))
                fail("a screenshot name may hold only letters, digits, '_', '-' and '.' (not first), found " + describe(n));
            s = ScreenshotStep{n.text};
        } else if (c == "grown-up") {
            const Token& a = next("'yes' or 'no'");
            if (a.kind != Token::Kind::Word || (a.text != "yes" && a.text != "no")) fail("expected 'yes' or 'no', found " + describe(a));
            s = GrownUpStep{a.text == "yes"};
        } else if (c == "focus") {
            const Token& a = next("'lost' or 'back'");
            if (a.kind != Token::Kind::Word || (a.text != "lost" && a.text != "back")) fail("expected 'lost' or 'back', found " + describe(a));
            s = FocusStep{a.text == "back"};
        } else if (c == "echo") {
            // echoText reads the raw line and leaves the cursor alone, so the cursor is set to the
            // end by hand; otherwise the test for leftover tokens below would refuse the text.
            s = EchoStep{echoText()};
            pos_ = toks_.size();
        } else {
            fail("unknown command " + describe(cmd));
        }
        // A leftover token makes the whole line malformed: `wait 1 2` is reported, rather than
        // played as `wait 1` with the 2 dropped.
        if (pos_ < toks_.size()) fail("unexpected " + describe(toks_[pos_]) + " at the end of the line");
        return s;
    }

private:
    [[noreturn]] static void fail(std::string message) { throw Malformed{std::move(message)}; }

    // The quote is a string rather than a literal: GCC 12 at -O3 takes "x" + std::string&& for an
    // overlapping copy and stops the build with -Werror=restrict.
    static std::string describe(const Token& t) {
        const std::string quote = t.kind == Token::Kind::String ? "\"" : "'";
        return quote + shown(t.text) + quote;
    }

    // Takes the next token or fails; `what` is worded to fit after "expected". The reference stays
    // good while the line is parsed, as the token list is not changed.
    const Token& next(const std::string& what) {
        if (pos_ >= toks_.size()) fail("expected " + what + ", found the end of the line");
        return toks_[pos_++];
    }
    const Token* peek() const { return pos_ < toks_.size() ? &toks_[pos_] : nullptr; }
    // For optional parts: moves past the token only when it is this bare word, so after false the
    // next reader sees the same token. A quoted "for" does not count.
    bool acceptWord(const char* w) {
        const Token* t = peek();
        if (t && t->kind == Token::Kind::Word && t->text == w) {
            ++pos_;
            return true;
        }
        return false;
    }
    void word(const char* w) {
        const Token& t = next(std::string("'") + w + "'");
        if (t.kind != Token::Kind::Word || t.text != w) fail(std::string("expected '") + w + "', found " + describe(t));
    }

    ObjectRef objectRef() {
        const Token& t = next("an object (\"NAME\" or @Class)");
        if (t.kind == Token::Kind::String) {
            if (t.text.empty()) fail("an object name is empty");
            return {ObjectRef::Kind::Name, t.text};
        }
        // The length test keeps a lone '@' out. What follows the '@' has to be an identifier, so
        // @BowlCol passes and @Bowl-Col is refused.
        if (t.text.size() > 1 && t.text[0] == '@' && identifier(std::string_view(t.text).substr(1)))
            return {ObjectRef::Kind::Class, t.text.substr(1)};
        fail("expected an object (\"NAME\" or @Class), found " + describe(t));
    }

    std::string string(const std::string& what) {
        const Token& t = next(what + " in double quotes");
        if (t.kind != Token::Kind::String) fail("expected " + what + " in double quotes, found " + describe(t));
        return t.text;
    }

    double number(const std::string& what) {
        const Token& t = next(what);
        std::optional<double> v;
        // A quoted "5" is text, not a number, so v stays empty and the line fails.
        if (t.kind == Token::Kind::Word) v = parseDecimal(t.text);
        if (!v) fail("expected " + what + ", found " + describe(t));
        return *v;
    }

    double seconds(const std::string& what) {
        double s = number(what);
        if (s < 0) fail("a time cannot be negative");
        // The limit itself is allowed: 86400 passes, 86400.5 does not. 0 passes too.
        if (s > kMaxSeconds) fail("a time may be at most " + std::to_string(static_cast<long>(kMaxSeconds)) + " seconds");
        return s;
    }

    long frameCount() {
        double n = number("a number of frames");
        // The range is checked before the cast to long, which would be undefined for a value too
        // large to fit. 3.0 counts as whole, 2.5 fails.
        if (n < 0 || n != std::floor(n)) fail("a number of frames must be a whole number, 0 or more");
        if (n > static_cast<double>(kMaxFrames)) fail("a number of frames may be at most " + std::to_string(kMaxFrames));
        return static_cast<long>(n);
    }

    Vec2 point() {
        // The two declarators are evaluated left to right, so x takes the first number. As two
        // arguments of one function call, the order of the reads would be left open.
        double x = number("an x coordinate"), y = number("a y coordinate");
        if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) fail("a world point is out of range");
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    DragStep drag() {
        DragStep d;
        d.from = objectRef();
        if (acceptWord("to"))
            d.to.object = objectRef();
        else if (acceptWord("to-at"))
            d.to.point = point();
        else
            fail(peek() ? "expected 'to' or 'to-at', found " + describe(*peek()) : "expected 'to' or 'to-at', found the end of the line");
        if (acceptWord("over")) d.seconds = seconds("a number of seconds");
        return d;
    }

    static bool focusKey(const std::string& name) {
        for (const char* k : {"Up", "Down", "Left", "Right", "Tab", "Enter", "Space", "Shift"})
            if (name == k) return true;
        return false;
    }

    std::string focusKeyName() {
        const Token& k = next("a key name");
        if (k.kind != Token::Kind::Word || !focusKey(k.text))
            fail("unknown key " + describe(k) + " (keys: back, Escape, Up, Down, Left, Right, Tab, Enter, Space, Shift)");
        return k.text;
    }

    // Returns a Step because two types can come out: back and Escape give a KeyBackStep, the
    // others a KeyStep. Case tells the forms apart: `key down Up` holds the Up key, `key Down`
    // presses the Down key.
    Step key() {
        const Token& k = next("a key name");
        if (k.kind == Token::Kind::Word && (k.text == "back" || k.text == "Escape")) {
            KeyBackStep kb;
            if (acceptWord("for")) kb.seconds = seconds("a number of seconds");
            return kb;
        }
        KeyStep ks;
        if (k.kind == Token::Kind::Word && (k.text == "down" || k.text == "up")) {
            ks.kind = k.text == "down" ? KeyStep::Kind::Down : KeyStep::Kind::Up;
            ks.key = focusKeyName();
            return ks;
        }
        if (k.kind == Token::Kind::Word && k.text == "circle") {
            ks.kind = KeyStep::Kind::Circle;
            if (acceptWord("for")) {
                ks.seconds = seconds("a number of seconds");
            } else if (acceptWord("until")) {
                ks.until = condition();
                ks.seconds = acceptWord("within") ? seconds("a number of seconds") : 30;
            } else {
                fail(peek() ? "expected 'for' or 'until', found " + describe(*peek()) : "expected 'for' or 'until', found the end of the line");
            }
            return ks;
        }
        // The token was none of the special words, so it is handed back for focusKeyName to check
        // and, if unknown, to name in its message.
        --pos_;
        ks.key = focusKeyName();
        if (acceptWord("until")) {
            ks.until = condition();
            // With a condition, `seconds` is the limit for reaching it; without one it stays 0 and
            // the key is pressed once.
            ks.seconds = acceptWord("within") ? seconds("a number of seconds") : 10;
        }
        return ks;
    }

    std::string padButton() {
        const Token& b = next("a button of the pad");
        for (const char* n : {"A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right"})
            if (b.kind == Token::Kind::Word && b.text == n) return b.text;
        fail("unknown button " + describe(b) + " (buttons: A, B, X, Y, Start, Back, Up, Down, Left, Right)");
    }

    PadStep pad() {
        PadStep p;
        const Token& w = next("a button of the pad");
        auto is = [&](const char* t) { return w.kind == Token::Kind::Word && w.text == t; };
        if (is("down") || is("up")) {
            p.kind = is("down") ? PadStep::Kind::Down : PadStep::Kind::Up;
            p.button = padButton();
        } else if (is("stick")) {
            p.kind = PadStep::Kind::Stick;
            double x = number("the stick's x, -1 to 1"), y = number("the stick's y, -1 to 1");
            if (std::abs(x) > 1 || std::abs(y) > 1) fail("the stick goes from -1 to 1 each way");
            p.stick = {static_cast<float>(x), static_cast<float>(y)};
        } else if (is("circle")) {
            p.kind = PadStep::Kind::Circle;
            if (acceptWord("for")) {
                p.seconds = seconds("a number of seconds");
            } else if (acceptWord("until")) {
                p.until = condition();
                p.seconds = acceptWord("within") ? seconds("a number of seconds") : 30;
            } else {
                fail(peek() ? "expected 'for' or 'until', found " + describe(*peek()) : "expected 'for' or 'until', found the end of the line");
            }
        } else if (is("unplug") || is("plug")) {
            p.kind = is("plug") ? PadStep::Kind::Plug : PadStep::Kind::Unplug;
        } else {
            --pos_;
            p.button = padButton();
            if (acceptWord("until")) {
                p.until = condition();
                p.seconds = acceptWord("within") ? seconds("a number of seconds") : 10;
            }
        }
        return p;
    }

    // The parts come in a fixed order, `speed` before `by`. In `follow "A" to @B for 5 by keys
    // speed 3` the last two words are left over and step() refuses the line.
    FollowStep follow() {
        FollowStep f;
        f.object = objectRef();
        word("to");
        f.target = objectRef();
        word("for");
        f.seconds = seconds("a number of seconds");
        if (acceptWord("speed")) {
            f.speed = number("a speed in world units a second");
            if (!(f.speed > 0) || f.speed > 1000) fail("a speed is more than 0 and at most 1000 world units a second");
        }
        if (acceptWord("by")) {
            const Token& b = next("'keys' or 'pad'");
            if (b.kind != Token::Kind::Word || (b.text != "keys" && b.text != "pad")) fail("expected 'keys' or 'pad', found " + describe(b));
            (b.text == "keys" ? f.byKeys : f.byPad) = true;
        }
        return f;
    }

    StirStep stir() {
        StirStep s;
        s.object = objectRef();
        if (acceptWord("on")) s.on = objectRef();
        if (acceptWord("for")) {
            s.seconds = seconds("a number of seconds");
        } else if (acceptWord("until")) {
            s.until = condition();
            s.seconds = acceptWord("within") ? seconds("a number of seconds") : 30;
        } else {
            fail(peek() ? "expected 'for' or 'until', found " + describe(*peek()) : "expected 'for' or 'until', found the end of the line");
        }
        return s;
    }

    CompareOp compareOp() {
        const Token& t = next("a comparison (==, !=, <, <=, >, >=)");
        if (t.kind == Token::Kind::Word) {
            if (t.text == "==") return CompareOp::Eq;
            if (t.text == "!=") return CompareOp::Ne;
            if (t.text == "<") return CompareOp::Lt;
            if (t.text == "<=") return CompareOp::Le;
            if (t.text == ">") return CompareOp::Gt;
            if (t.text == ">=") return CompareOp::Ge;
        }
        fail("expected a comparison (==, !=, <, <=, >, >=), found " + describe(t));
    }

    CompareOp equality() {
        CompareOp op = compareOp();
        if (op != CompareOp::Eq && op != CompareOp::Ne) fail("only == and != compare names and texts");
        return op;
    }

    // Keeps the condition's own words for messages, from the first token's begin to the end of the
    // last one taken. In `until x "Pot" > 2 within 5` that is `x "Pot" > 2`. conditionBody takes
    // at least one token or throws, so pos_ - 1 is not before first.
    Condition condition() {
        std::size_t first = pos_;
        Condition c = conditionBody(0);
        std::size_t from = toks_[first].begin, to = toks_[pos_ - 1].end;
        c.source = std::string(raw_.substr(from, to - from));
        return c;
    }

    Condition conditionBody(int depth) {
        const Token& t = next("a condition");
        if (t.kind != Token::Kind::Word) fail("expected a condition, found " + describe(t));
        const std::string& k = t.text;
        using K = Condition::Kind;
        Condition c;
        if (k == "not") {
            // Bounds the recursion, and with it the stack, on a line of endless `not`s: depth
            // starts at 0, so 17 are accepted and the 18th fails.
            if (depth > 16) fail("too many 'not's");
            c = conditionBody(depth + 1);
            // Flipped rather than set, so `not not active "A"` means the same as `active "A"`.
            c.negated = !c.negated;
            return c;
        }
        // The tables group kinds by what follows the word: object, comparison and number here; an
        // object alone for flags; one quoted string for named. A new kind of the same shape needs
        // just a row.
        static const std::pair<const char*, K> numeric[] = {
            {"x", K::X},         {"y", K::Y},         {"local-y", K::LocalY}, {"scale", K::Scale},
            {"rotation", K::Rotation}, {"alpha", K::Alpha}, {"fill", K::Fill}, {"volume", K::Volume},
        };
        static const std::pair<const char*, K> flags[] = {
            {"active", K::Active}, {"visible", K::Visible}, {"collider", K::Collider}, {"button", K::Button}};
        static const std::pair<const char*, K> named[] = {
            {"exists", K::Exists}, {"scene-name", K::SceneName}, {"playing", K::Playing},
            {"played", K::Played}, {"log", K::Log},              {"url", K::Url},
            {"gate", K::Gate}};
        for (auto& [w, kind] : numeric)
            if (k == w) {
                c.kind = kind;
                c.object = objectRef();
                c.op = compareOp();
                c.value = number("a number");
                return c;
            }
        for (auto& [w, kind] : flags)
            if (k == w) {
                c.kind = kind;
                c.object = objectRef();
                return c;
            }
        for (auto& [w, kind] : named)
            if (k == w) {
                c.kind = kind;
                c.text = string(kind == K::Url ? "a URL prefix" : kind == K::Log ? "a text" : kind == K::Gate ? "a gate event" : "a name");
                return c;
            }
        if (k == "shared") {
            // shared text "PART" / shared picture "PART": what the last share handed over.
            c.kind = K::Shared;
            const Token& what = next("'text' or 'picture'");
            if (what.kind != Token::Kind::Word || (what.text != "text" && what.text != "picture"))
                fail("expected 'text' or 'picture', found " + describe(what));
            c.shareKind = what.text;
            c.text = string(what.text == "text" ? "a part of the text" : "a part of the file's path");
        } else if (k == "scene") {
            c.kind = K::Scene;
            c.value = number("a build index");
            if (c.value != std::floor(c.value) || std::abs(c.value) > 1e6) fail("a build index must be a whole number");
        } else if (k == "sprite" || k == "text") {
            c.kind = k == "sprite" ? K::Sprite : K::Text;
            c.object = objectRef();
            c.op = equality();
            c.text = string(k == "sprite" ? "a sprite name" : "a text");
        } else if (k == "pref") {
            c.kind = K::Pref;
            c.text = string("a preference key");
            c.op = compareOp();
            c.value = number("a number");
        } else if (k == "gm") {
            c.kind = K::Gm;
            const Token& f = next("a GameManager field");
            // Checks the shape alone; ScriptRunner::checkNames looks for the field before playing
            // starts.
            if (!identifier(f.text)) fail("expected a GameManager field, found " + describe(f));
            c.text = f.text;
            c.op = compareOp();
            c.value = number("a number");
        } else if (k == "hint") {
            // `hint`: any hint shows; `hint on "NAME"`: one that points at the object NAME.
            c.kind = K::Hint;
            if (acceptWord("on")) {
                c.text = string("an object name");
                // An empty text is how plain `hint` is stored, so `hint on ""` would come to mean
                // any hint.
                if (c.text.empty()) fail("an object name is empty");
            }
        } else if (k == "focus") {
            // `focus`: the keyboard focus's ring shows; `focus on "NAME"`: it is on that object.
            c.kind = K::Focus;
            if (acceptWord("on")) {
                c.text = string("an object name");
                if (c.text.empty()) fail("an object name is empty");
            }
        } else if (k == "timescale") {
            c.kind = K::TimeScale;
            c.op = compareOp();
            c.value = number("a number");
        } else {
            fail("unknown condition " + describe(t));
        }
        return c;
    }

    std::string echoText() {
        if (pos_ == toks_.size()) return "";
        // A single quoted string gives its text without the quotes and with escapes undone. With
        // more tokens the raw line is used, so quotes and inner spacing stay: `echo "a"  b` keeps
        // both quotes and both blanks. end_ cuts off a comment.
        if (pos_ + 1 == toks_.size() && toks_[pos_].kind == Token::Kind::String) return toks_[pos_].text;
        std::size_t from = toks_[pos_].begin;
        std::string_view text = raw_.substr(from, end_ - from);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
        return std::string(text);
    }

    const std::vector<Token>& toks_;
    std::string_view raw_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

}  // namespace

ParsedScript parseScript(std::string_view text, const std::string& file) {
    ParsedScript out;
    out.script.file = file;
    int number = 0;
    std::size_t at = 0;
    // The <= lets the piece after the last newline be read, even an empty one, which yields no
    // tokens. For "a\nb", at goes 0, 2, 4 and the loop ends, as 4 is past the size, 3.
    while (at <= text.size()) {
        std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view raw = text.substr(at, nl - at);
        ++number;
        at = nl + 1;
        LexedLine lexed = lexLine(raw);
        if (lexed.error) {
            out.errors.push_back({number, *lexed.error});
            continue;
        }
        // Blank and comment lines give no step but have been counted, so later messages keep the
        // file's line numbers.
        if (lexed.tokens.empty()) continue;
        try {
            out.script.lines.push_back({number, LineParser(lexed, raw).step()});
        } catch (const Malformed& m) {
            out.errors.push_back({number, m.message});
        }
    }
    return out;
}

}  // namespace khana::automation
