// Installs this build into a temporary prefix, as a packager would, and plays the installed game
// from another folder: it must find everything in its prefix, change nothing there, and the
// prefix must hold nothing the game does not read.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/text/language.hpp"
#include "platform/automation/data_dir.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/scene/build_order.hpp"
#include "shell/DishTable.hpp"
#include "shell/GameSettings.hpp"
#include "tests/support/run_program.hpp"

using namespace khana;
using namespace khana::test;
namespace fs = std::filesystem;

namespace {

// A program run in `cwd`, with the environment less KHANA_GAME_DIR, TMPDIR and SDL's own
// variables, plus SDL's dummy drivers and `extraEnv`.
Outcome run(const std::string& program, const std::vector<std::string>& args, const fs::path& cwd, const fs::path& scratch,
            const std::vector<std::string>& extraEnv = {}) {
    // Variables in extraEnv go in after the two dummy drivers. The last argument of runProgram
    // names what to drop from the inherited environment, so a KHANA_GAME_DIR set in the
    // developer's shell cannot decide which files a test plays, while one given in extraEnv still
    // reaches the program.
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return runProgram(program, args, {scratch, cwd, env, {"KHANA_GAME_DIR=", "SDL_"}});
}

// Every file and folder under `root`, relative, with what would show a change: size, time, mode.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        // lstat describes a symbolic link itself and not its target, so a link that is replaced
        // shows up as a change.
        lstat(e.path().c_str(), &st);
        // The text is only compared for equality, so the nanoseconds need no padding. They make a
        // rewrite with the same contents and size visible. A 1024-byte file of mode 0644 gives
        // "1024 <seconds>.<nanoseconds> 33188".
        out[fs::relative(e.path(), root).string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                                      std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_mode);
    }
    return out;
}

// Paths of the files below root, relative to it. A folder with something in it is left out, since
// its contents stand for it. The set keeps the paths sorted, which std::set_difference needs
// later.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_directory() && fs::is_empty(e.path()))
            out.insert(fs::relative(e.path(), root).string() + "/");  // an empty folder is a leftover too
        else if (!e.is_directory())
            out.insert(fs::relative(e.path(), root).string());
    }
    return out;
}

// Gathers string values at any depth. Iterating a JSON object yields its values, so keys are not
// collected.
void collectStrings(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) out.insert(j.get<std::string>());
    if (j.is_structured())
        for (auto& v : j) collectStrings(v, out);
}

// rfind with position 0 can only match at the start, which makes this a prefix test.
bool webLink(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

// A name scene data could give a prefab: letters, digits, '_', '-' and '.'.
bool prefabName(const std::string& s) {
    // Refusing '/' and spaces keeps ordinary texts in the scene data from being tried as paths,
    // and refusing the empty string avoids looking up ".json". The cast is needed because isalnum
    // is undefined for negative char values.
    return !s.empty() && s.size() <= 100 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
}

// The files a page shows or links to by a relative address (src="..." and href="...").
std::vector<std::string> pageReferences(const std::string& html) {
    std::vector<std::string> out;
    for (const std::string attribute : {"src=\"", "href=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            // The value starts right after the opening quote: 5 characters past the match for src,
            // 6 for href.
            std::size_t start = at + attribute.size(), end = html.find('"', start);
            std::string ref = html.substr(start, end - start);
            // A ':' marks an address with a scheme, '#' a place within a page and '?' a query;
            // none of these is a plain file name. "style.css" is kept, "mailto:x" and "#top" are
            // dropped.
            if (!ref.empty() && ref.find_first_of("#?:") == std::string::npos) out.push_back(ref);
        }
    }
    return out;
}

// Every "--name" in a text (letters and '-' after the two hyphens).
std::set<std::string> flagsIn(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
        // A run of three or more hyphens, such as a ruled line, has a '-' where the name should
        // start and is skipped, as is a bare "--".
        if (end > at + 2 && text[at + 2] != '-') out.insert(text.substr(at, end - at));
        // The loop searches on from at + 2, so this resumes exactly at end. For "--seed 1" the
        // match is at 0 and end is 6; at becomes 4 and the next search starts at 6.
        at = end - 2;
    }
    return out;
}

// The files of a game folder that the game reads, relative to it: the build order and the
// scenes it names, the prefabs those place, the manifests and what they name, the settings and
// the pages they name with the pictures those show, the recipes the scenes name, and the
// catalogue of every language but English (whose texts are the messages themselves).
std::set<std::string> filesTheGameReads(const std::string& source, const std::string& generated) {
    // Paths here are relative to the game folder with no leading "./", the same form fs::relative
    // gives, because the caller compares them as strings.
    std::set<std::string> used{"scenes/build-order.json", "assets/sprites.json", "assets/sounds.json", "assets/fonts.json",
                               GameSettings::kFile, DishTable::kFile};
    for (const LanguageInfo& l : kLanguages)
        if (l.language != Language::English) used.insert(std::string("po/") + l.code + ".po");
    fs::path root(source);
    std::vector<SceneEntry> entries;
    std::vector<std::string> errors;
    readBuildOrder(source, entries, errors);
    // The streamed message is evaluated only when the check fails, so errors.front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Scene data names prefabs and recipe files by string; follow the prefabs it places.
    std::set<std::string> strings;
    // Work list of scene and prefab files still to be read. Scenes listed in the build order
    // without a file on disk are left out, so they are not demanded of the prefix either.
    std::vector<fs::path> pending;
    for (auto& e : entries)
        if (fs::is_regular_file(e.file)) pending.push_back(e.file);
    // Names of the prefabs already queued. Without it two prefabs that name each other would keep
    // the loop going forever.
    std::set<std::string> readPrefabs;
    while (!pending.empty()) {
        fs::path file = pending.back();
        pending.pop_back();
        used.insert(fs::relative(file, root).string());
        std::set<std::string> found;
        collectStrings(nlohmann::json::parse(slurp(file)), found);
        for (auto& s : found) {
            fs::path prefab = root / "scenes" / "prefabs" / (s + ".json");
            std::error_code ec;
            // The order matters: the name is checked before the disk is asked, and only a prefab
            // that exists is recorded. A string "Pan" queues scenes/prefabs/Pan.json if there is
            // such a file. Any string equal to a prefab's name counts, whatever field it stands
            // in.
            if (prefabName(s) && fs::is_regular_file(prefab, ec) && readPrefabs.insert(s).second)
                pending.push_back(prefab);
        }
        // Strings of scenes and prefabs are pooled, because a prefab may name a recipe file too.
        // The recipe pass below therefore has to wait until the work list is empty.
        strings.insert(found.begin(), found.end());
    }
    std::error_code ec;
    // Recipes are matched by their whole file name, extension included, unlike prefabs, which the
    // data names without ".json". Passing ec lets a missing folder count as an empty one.
    for (auto& e : fs::directory_iterator(root / "assets" / "recipes", ec))
        if (strings.count(e.path().filename().string())) used.insert(fs::relative(e.path(), root).string());

    AssetManifest manifest(AssetDirs{source, generated});
    // Each .json file beside the sprites counts as read, whether or not a sprite names it.
    for (auto& e : fs::directory_iterator(root / "assets" / "sprites", ec))
        if (e.path().extension() == ".json") used.insert(fs::relative(e.path(), root).string());
    // Only SVG layers name a file; their paths are relative to assets, while those of the sounds
    // below are relative to assets/sounds.
    for (auto& [name, def] : manifest.sprites())
        for (auto& layer : def.layers)
            if (layer.isSvg()) used.insert("assets/" + layer.svg);
    for (auto& [name, def] : manifest.sounds()) used.insert("assets/sounds/" + def.file);

    GameSettings settings = GameSettings::read(root / GameSettings::kFile);
    std::vector<std::string> pages = settings.pictureLinks;
    pages.push_back(settings.privacyPolicy);
    for (auto& page : pages) {
        // A page on the web has no file in the prefix.
        if (webLink(page)) continue;
        used.insert(fs::path(page).lexically_normal().string());
        // References are relative to the page's own folder, and normalising makes them comparable:
        // "../pics/a.png" in "pages/info.html" becomes "pics/a.png". This goes one step deep; what
        // a linked page itself refers to is not followed.
        for (auto& ref : pageReferences(slurp(root / page))) used.insert((fs::path(page).parent_path() / ref).lexically_normal().string());
    }
    return used;
}

// Each entry starts on a new indented line, so the list can follow a message directly.
std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "\n  " + l;
    return out;
}

// The screenshot's name is what the first test looks for as menu.png.
const std::string kScript =
    "until y \"Potato\" == -1.95 within 4\n"
    "tap \"Accept\"\n"
    "screenshot menu\n";

// Tests share one installed prefix, so none may write to it. What a run produces goes into a
// folder under base() with a name of its own.
class InstalledGame : public ::testing::Test {
protected:
    // One install per test program run: installing is the slow part.
    static void SetUpTestSuite() {
        tmp_ = new TempDir;
        fs::path t(tmp_->path());
        // Stripped, as packages are: the debug information is most of the program's size.
        install_ = run(KHANA_CMAKE, {"--install", KHANA_BUILD_DIR, "--prefix", (t / "prefix").string(), "--strip"}, t, t / "install");
    }
    static void TearDownTestSuite() {
        delete tmp_;
        tmp_ = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running. The install result is kept by
        // SetUpTestSuite and checked here, so a failed install is reported with cmake's output
        // instead of as a string of missing files.
        ASSERT_FALSE(tmp_->path().empty());
        ASSERT_EQ(install_.status, 0) << "cmake --install failed:\n" << install_.out << install_.err;
        fs::create_directories(elsewhere());
    }

    // tmp_ is null until SetUpTestSuite has run, so these paths are worked out at each call and
    // not stored in static constants.
    static fs::path base() { return tmp_->path(); }
    static fs::path prefix() { return base() / "prefix"; }
    static fs::path program() { return prefix() / KHANA_INSTALL_BINDIR / "khana"; }
    static fs::path gameFiles() { return prefix() / KHANA_INSTALL_DATADIR / "khana-kitchen"; }
    // A working directory with nothing of the game in it.
    static fs::path elsewhere() { return base() / "elsewhere"; }

    // Plays kScript with script, progress and screenshots all under base() / name. A fresh name
    // keeps the saved progress of one test out of another's game.
    Outcome play(const fs::path& khana, const std::string& name, const std::vector<std::string>& env = {}) {
        fs::path dir = base() / name;
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the script is completely
        // written before the game starts.
        std::ofstream(dir / "short.play") << kScript;
        return run(khana.string(),
                   {"--headless", "--strict", "--seed", "1", "--script", (dir / "short.play").string(), "--data-dir",
                    (dir / "progress").string(), "--screenshots", (dir / "shots").string()},
                   elsewhere(), dir, env);
    }

    static TempDir* tmp_;
    static Outcome install_;
};

TempDir* InstalledGame::tmp_ = nullptr;
Outcome InstalledGame::install_;

TEST_F(InstalledGame, PlaysAShortScriptFromAnotherFolderWithTheFilesOfItsPrefix) {
    Outcome help = run(program().string(), {"--help"}, elsewhere(), base() / "help");
    EXPECT_EQ(help.status, 0) << help.err;
    // The game prints its folder with links resolved, so the expected path has to be canonical
    // too, in case the temporary folder is reached through a link.
    EXPECT_NE(help.out.find("Game files: " + fs::canonical(gameFiles()).string() + " (found by the install prefix)"), std::string::npos)
        << help.out;

    Outcome o = play(program(), "play");
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    // A missing picture or sound is logged as an error, drawn as a box or left silent.
    EXPECT_EQ(o.err.find("error"), std::string::npos) << o.err;
    EXPECT_TRUE(fs::is_regular_file(base() / "play" / "shots" / "menu.png"));
}

TEST_F(InstalledGame, FindsItsFilesWhenThePrefixIsMovedElsewhere) {
    fs::path moved = base() / "moved" / "somewhere";
    fs::create_directories(moved);
    // Hard links spare copying the data, but they share it with the original: a write through the
    // moved tree would alter the shared prefix as well.
    fs::copy(prefix(), moved, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    Outcome help = run((moved / KHANA_INSTALL_BINDIR / "khana").string(), {"--help"}, elsewhere(), base() / "moved-help");
    // The first prefix still exists, so a game with that path built in would play happily. Only
    // the folder it reports shows that it looked beside the moved program.
    EXPECT_NE(help.out.find("Game files: " + fs::canonical(moved / KHANA_INSTALL_DATADIR / "khana-kitchen").string()),
              std::string::npos)
        << help.out;
    Outcome o = play(moved / KHANA_INSTALL_BINDIR / "khana", "moved-play");
    EXPECT_EQ(o.status, 0) << o.out << o.err;
}

TEST_F(InstalledGame, ChecksItsInstalledScenesAndArtWithoutAProblem) {
    Outcome o = run(program().string(), {"--check-scenes", "--check-assets"}, elsewhere(), base() / "check");
    EXPECT_EQ(o.status, 0) << o.out << o.err;
}

TEST_F(InstalledGame, LeavesEveryFileOfItsPrefixAsItWas) {
    // Taken at the start of this test, so only what its own two runs do is compared.
    auto before = snapshot(prefix());
    Outcome o = play(program(), "unchanged");
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    Outcome check = run(program().string(), {"--check-scenes", "--check-assets"}, elsewhere(), base() / "unchanged-check");
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    auto after = snapshot(prefix());
    std::vector<std::string> changed;
    // New and altered paths. The count test comes first, so before[path] is reached only for a
    // path that is there and adds no empty entry to the map.
    for (auto& [path, state] : after)
        if (!before.count(path) || before[path] != state) changed.push_back(path);
    // Paths that vanished cannot turn up in the loop above, which walks only what is there now.
    for (auto& [path, state] : before)
        if (!after.count(path)) changed.push_back(path + " (gone)");
    EXPECT_TRUE(changed.empty()) << "the run changed its prefix:" << listed(changed);
}

TEST_F(InstalledGame, PrefixHoldsTheFilesTheGameReadsAndNothingElse) {
    const std::string game = std::string(KHANA_INSTALL_DATADIR) + "/khana-kitchen/";
    const std::string id = KHANA_APP_ID;
    // Files a packager expects besides the game's data, relative to the prefix like the result of
    // filesUnder.
    std::set<std::string> wanted{std::string(KHANA_INSTALL_BINDIR) + "/khana",
                                 std::string(KHANA_INSTALL_DATADIR) + "/applications/" + id + ".desktop",
                                 std::string(KHANA_INSTALL_DATADIR) + "/metainfo/" + id + ".metainfo.xml",
                                 std::string(KHANA_INSTALL_DATADIR) + "/icons/hicolor/scalable/apps/" + id + ".svg",
                                 std::string(KHANA_INSTALL_MANDIR) + "/man6/khana.6.gz",
                                 std::string(KHANA_INSTALL_DOCDIR) + "/copyright",
                                 std::string(KHANA_INSTALL_DOCDIR) + "/changelog.gz"};
    // Side 48 gives icons/hicolor/48x48/apps/ and the application's id with ".png".
    for (int side : {48, 64, 128, 256})
        wanted.insert(std::string(KHANA_INSTALL_DATADIR) + "/icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) +
                      "/apps/" + id + ".png");
    // The list is worked out from the source tree and not from the prefix; otherwise a scene that
    // was not installed would drop out of both sides and go unnoticed.
    for (auto& f : filesTheGameReads(KHANA_SOURCE_DIR, AssetDirs::configured().generated)) wanted.insert(game + f);

    std::set<std::string> present = filesUnder(prefix());
    std::vector<std::string> missing, unused;
    // Both ranges must be sorted alike, which two std::set<std::string> are. An empty folder,
    // listed with its trailing "/", ends up in unused.
    std::set_difference(wanted.begin(), wanted.end(), present.begin(), present.end(), std::back_inserter(missing));
    std::set_difference(present.begin(), present.end(), wanted.begin(), wanted.end(), std::back_inserter(unused));
    EXPECT_TRUE(missing.empty()) << "read by the game but not installed:" << listed(missing);
    EXPECT_TRUE(unused.empty()) << "installed but not read by the game (name them in its data, or leave them out):" << listed(unused);
}

TEST_F(InstalledGame, ManualPageOfThisVersionDescribesEveryFlagOfHelpAndNoOther) {
    Outcome help = run(program().string(), {"--help"}, elsewhere(), base() / "manual");
    std::string page = slurp(fs::path(KHANA_PACKAGING_DIR) / "khana.6");
    // roff writes a hyphen as \-
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at)) page.erase(at, 1);
    std::set<std::string> inHelp = flagsIn(help.out), inPage = flagsIn(page);
    // Stops here if the help text gave no usable flags, instead of calling each flag of the manual
    // stale.
    ASSERT_TRUE(inHelp.count("--headless")) << help.out;
    Outcome version = run(program().string(), {"--version"}, elsewhere(), base() / "manual-version");
    ASSERT_EQ(version.out.rfind("khana ", 0), 0u) << version.out;
    // "khana " is 6 characters long. For "khana 1.2" and a newline at 9, the length is 9 - 6 = 3
    // and the number "1.2".
    std::string number = version.out.substr(6, version.out.find('\n') - 6);
    // The closing quote belongs to the search, so version 1.2 is not satisfied by a page for 1.20.
    EXPECT_NE(page.find("\"Khana Kitchen " + number + "\""), std::string::npos) << "packaging/khana.6 is not of version " << number;
    std::vector<std::string> undocumented, stale;
    std::set_difference(inHelp.begin(), inHelp.end(), inPage.begin(), inPage.end(), std::back_inserter(undocumented));
    std::set_difference(inPage.begin(), inPage.end(), inHelp.begin(), inHelp.end(), std::back_inserter(stale));
    EXPECT_TRUE(undocumented.empty()) << "packaging/khana.6 does not describe:" << listed(undocumented);
    EXPECT_TRUE(stale.empty()) << "packaging/khana.6 describes flags khana does not have:" << listed(stale);
}

TEST_F(InstalledGame, BuildProgramPlaysTheFilesKhanaGameDirNames) {
    // Canonical, because this same text is both handed to the program and expected back in its
    // help.
    std::string dir = fs::canonical(gameFiles()).string();
    // The program of the build tree lies outside the prefix, so the variable is what leads it to
    // the installed files.
    Outcome help = run(KHANA_BINARY, {"--help"}, elsewhere(), base() / "variable-help", {"KHANA_GAME_DIR=" + dir});
    EXPECT_NE(help.out.find("Game files: " + dir + " (found by KHANA_GAME_DIR)"), std::string::npos) << help.out;
    Outcome o = play(KHANA_BINARY, "variable", {"KHANA_GAME_DIR=" + dir});
    EXPECT_EQ(o.status, 0) << o.out << o.err;
}

TEST_F(InstalledGame, RefusesAKhanaGameDirThatIsRelativeOrHoldsNoGame) {
    // The first value is relative; the second is an existing folder that has the game further down
    // but not directly in it.
    for (std::string value : {std::string("share/khana-kitchen"), base().string()}) {
        // The installed program could find its files by its prefix. Status 2 shows that a bad
        // value stops it and is not quietly passed over.
        Outcome o = play(program(), "refused", {"KHANA_GAME_DIR=" + value});
        EXPECT_EQ(o.status, 2) << value;
        // The message has to name the variable, so that the player can tell what to correct.
        EXPECT_NE(o.err.find("KHANA_GAME_DIR"), std::string::npos) << o.err;
    }
}

}  // namespace
