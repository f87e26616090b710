/*
 * Gathers the texts to be translated and writes them as a gettext template. Three collectors read
 * the scenes, the recipe files and the N_( ) literals of the source code, and each keeps the texts
 * that pass `isMessage`, together with where they were found. `allMessages` joins the three lists,
 * and `templateText` merges equal messages into one entry that lists its places. Files are sorted
 * before they are read from the recipe and code folders, so their order does not depend on the
 * file system.
 */
#include "tools/messages/messages.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "book/RecipeFile.hpp"
#include "book/RecipeText.hpp"
#include "platform/text/po_file.hpp"
#include "platform/text/scene_texts.hpp"

namespace khana::messages {

namespace fs = std::filesystem;

// One letter or one character beyond ASCII is enough: "2 eggs" and "½" are messages, while "10 %",
// "{0}" and empty text are not.
bool isMessage(const std::string& text) {
    for (char32_t c : codePoints(text))
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c > 0x7F) return true;
    return false;
}

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder that cannot be opened gives an empty list, as the error goes into `ec`.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Spreads the bits over one, two or three bytes. U+00E9 takes two: 0xC0 | 3 is 0xC3 and 0x80 |
// 0x29 is 0xA9. Three bytes cover the rest of what four hex digits can express.
std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The string literals of N_( ... ), joined as C++ joins adjacent literals.
void scanCode(const std::string& code, const std::string& file, std::vector<Use>& out) {
    for (std::size_t at = code.find("N_("); at != std::string::npos; at = code.find("N_(", at + 3)) {
        // Skips longer identifiers that merely end in N_, such as `MIN_(`.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
        std::size_t i = at + 3;
        std::string text;
        bool any = false;
        // Each round takes one literal, so N_("Add " "salt") gives "Add salt". The first thing
        // that is neither space nor a quote ends the text.
        for (;;) {
            while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
            if (i >= code.size() || code[i] != '"') break;
            any = true;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 5 < code.size() && code[i + 1] == 'u') {
                    text += utf8Of(static_cast<char32_t>(std::stoul(code.substr(i + 2, 4), nullptr, 16)));
                    // Stops on the last hex digit; the loop's own step then moves past it.
                    i += 5;
                } else if (code[i] == '\\' && i + 1 < code.size()) {
                    char e = code[++i];
                    // \n and \t become the real characters; any other escaped character stands for
                    // itself, which covers \" and \\.
                    text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    text += code[i];
                }
            }
            ++i;
        }
        // N_( followed by something other than a literal, as in the macro's own definition, yields
        // nothing.
        if (!any || !isMessage(text)) continue;
        int line = 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        out.push_back({text, file + ":" + std::to_string(line)});
    }
}

}  // namespace

std::vector<Use> sceneMessages(const fs::path& gameDir) {
    std::vector<Use> out;
    for (const SceneText& t : sceneTexts(gameDir))
        if (isMessage(t.text)) out.push_back({t.text, t.file});
    return out;
}

std::vector<Use> recipeMessages(const fs::path& gameDir) {
    std::vector<Use> out;
    for (const fs::path& f : filesIn(RecipeFile::folder(gameDir), ".txt")) {
        // The path is relative with forward slashes, so the template does not change with the
        // machine or the folder it is built in.
        std::string where = fs::relative(f, gameDir).generic_string();
        Recipe r = RecipeFile::read(f, where);
        for (const std::string& m : RecipeText::messagesOf(r))
            if (isMessage(m)) out.push_back({m, where});
    }
    return out;
}

std::vector<Use> codeMessages(const fs::path& sourceDir) {
    std::vector<Use> out;
    // Code outside these folders is not searched, so an N_( ) text in a new top folder needs that
    // folder added here.
    for (const char* top : {"app", "book", "platform", "recipes", "serving", "shell", "toolkit"}) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto& e : fs::recursive_directory_iterator(sourceDir / top, ec))
            if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".hpp")) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) scanCode(readAll(f), fs::relative(f, sourceDir).generic_string(), out);
    }
    return out;
}

std::vector<Use> allMessages(const fs::path& sourceDir) {
    std::vector<Use> out = sceneMessages(sourceDir);
    // The order scenes, recipes, code carries through to the template.
    for (auto more : {recipeMessages(sourceDir), codeMessages(sourceDir)}) out.insert(out.end(), more.begin(), more.end());
    return out;
}

std::string templateText(const std::vector<Use>& uses) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> where;
    for (const Use& u : uses) {
        auto& w = where[u.message];
        // An empty list of places means the message is new, so `order` keeps first appearances
        // while the map would sort by text.
        if (w.empty()) order.push_back(u.message);
        // A text used twice in one scene file lists that file once.
        if (std::find(w.begin(), w.end(), u.where) == w.end()) w.push_back(u.where);
    }
    // The entry with the empty msgid is the catalogue's header, which declares the character set.
    // No message can clash with it, as `isMessage` refuses empty text.
    std::string out =
        "# The texts Khana Kitchen shows, made by the build from the scene files, the recipes and the code.\n"
        "# Each language's catalogue (po/CODE.po) translates every message; \"{0}\" stands for what the game fills in.\n"
        "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const std::string& m : order) {
        out += "\n";
        for (const std::string& w : where[m]) out += "#: " + w + "\n";
        if (m.find("{0}") != std::string::npos) out += "#. {0}, {1}... stand for what the game fills in\n";
        out += "msgid " + PoFile::quote(m) + "\nmsgstr \"\"\n";
    }
    return out;
}

}  // namespace khana::messages
