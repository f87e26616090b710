/*
 * Checks the pieces the scenes share: the music and ads objects that outlive a scene, the return
 * to normal speed, and the settings file with its addresses. The ShellParts tests run in a full
 * game world, while the GameSettingsFile tests need none and work on files in temporary folders or
 * on the shipped tree. The settings are tested by two routes that report differently: read()
 * throws a SceneFault at the first fault, problems() returns a list of texts and leaves it empty
 * when all is well.
 */
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/core/registry.hpp"
#include "shell/GameSettings.hpp"
#include "shell/TovrelAds.hpp"
#include "tests/shell/shell_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

using ShellParts = ShellWorld;

TEST_F(ShellParts, TheMusicAndTheAdsFacadeLiveOnThroughSceneLoads) {
    start(0);
    frames();
    // The addresses are kept to compare after the next load: an object destroyed and made again
    // under the same name would not be enough.
    Object* bgs = &object("BGS");
    Object* ads = &object("TovrelAds");
    start(1);
    frames(2);
    EXPECT_EQ(&object("BGS"), bgs);
    EXPECT_EQ(&object("TovrelAds"), ads);
    EXPECT_EQ(count("BGS"), 1);
}

TEST_F(ShellParts, EachMenuVisitMakesAnotherFacadeThatAsksForConsentAgain) {
    start(0);
    frames();
    start(1);
    frames();
    start(0);
    frames(2);
    // The first facade lives on through both loads and the second menu visit adds its own, each
    // logging the line about consent once. The music, in contrast, stays a single object.
    EXPECT_EQ(count("TovrelAds"), 2);
    EXPECT_EQ(count("BGS"), 1);
    EXPECT_EQ(logged(TovrelAds::kNoConsentLine), 2);
}

TEST_F(ShellParts, InterstitialClosedWritesItsLineOnlyInDebugMode) {
    start(0);
    frames();
    TovrelAds::InterstitialClosed(world(), "anyone");
    // Searches for the start of the line only, so any form of it would be caught while debug is
    // off.
    EXPECT_EQ(logged("Interstitial closed from"), 0);
    services().ads().debug = true;
    TovrelAds::InterstitialClosed(world(), "anyone");
    EXPECT_EQ(logged(TovrelAds::kClosedLine), 1);
    // In debug mode the same line goes to two places, the log and the ads' debug text.
    ASSERT_EQ(services().ads().debugText().size(), 1u);
    EXPECT_EQ(services().ads().debugText()[0], TovrelAds::kClosedLine);
}

TEST_F(ShellParts, NoInterstitialIsShownWhenNoneIsReady) {
    start(0);
    frames();
    std::vector<std::string> events;
    // Hooked up after the menu has loaded, so events from the start itself are not counted.
    services().ads().onEvent = [&](const std::string& e) { events.push_back(e); };
    TovrelAds::Show_Interstatial(world());
    EXPECT_TRUE(events.empty());  // it did not even ask the package to show one
}

TEST_F(ShellParts, RestartSceneBringsBackNormalSpeed) {
    Object& o = world().createObject("Restart");
    // The component is created by its registered name, as no scene is loaded to bring one. The
    // speed is checked right after the call, without a frame, so ResetScene has to set it at once.
    o.addComponent(Registry::global().find("RestartScene")->create());
    world().setTimeScale(0);
    ASSERT_EQ(callOperation(o, "ResetScene").called, 1);
    EXPECT_DOUBLE_EQ(world().timeScale(), 1);
}

TEST_F(ShellParts, TheSettingsFileHoldsEveryAddress) {
    GameSettings s = GameSettings::of(world());
    EXPECT_EQ(s.privacyPolicy, "assets/privacy.html");
    ASSERT_EQ(s.pictureLinks.size(), GameSettings::kPictureLinks);
    EXPECT_EQ(s.storePage(), s.storePagePrefix + s.packageId);
    // Every address is one the URL opener takes.
    std::vector<std::string> all = s.pictureLinks;
    // The single addresses join the picture links so that all of them go through the same check.
    // The source folder is passed along because some, such as the privacy page, are relative
    // paths.
    all.push_back(s.privacyPolicy);
    all.push_back(s.storePage());
    for (auto& a : all) EXPECT_TRUE(checkUrl(a, KHANA_SOURCE_DIR).accepted) << a << ": " << checkUrl(a, KHANA_SOURCE_DIR).reason;
}

TEST(GameSettingsFile, FaultyFilesAreFaultsNamingTheFile) {
    // The process id keeps test processes running side by side from writing to the same file.
    std::string file = ::testing::TempDir() + "/settings-" + std::to_string(::getpid()) + ".json";
    std::string twenty;
    // Builds twenty quoted entries joined by commas, a list of the required length, so that a case
    // using it fails for its other field and not for the links.
    for (int i = 0; i < 20; ++i) twenty += std::string(i ? "," : "") + "\"p\"";
    // The cases in order: no JSON at all, a field left out, an empty field, one link where twenty
    // are due, and a number where text is due. Each message is the part of the fault that names
    // what is wrong.
    struct Case {
        std::string text, message;
    } cases[] = {
        {"not json", "not a JSON object"},
        {R"({"storePagePrefix": "s", "packageId": "p", "pictureLinks": [)" + twenty + "]}", "\"privacyPolicy\" must be"},
        {R"({"privacyPolicy": "", "storePagePrefix": "s", "packageId": "p", "pictureLinks": [)" + twenty + "]}",
         "\"privacyPolicy\" must be"},
        {R"({"privacyPolicy": "a", "storePagePrefix": "s", "packageId": "p", "pictureLinks": ["x"]})", "must list 20"},
        {R"({"privacyPolicy": "a", "storePagePrefix": "s", "packageId": 3, "pictureLinks": [)" + twenty + "]}",
         "\"packageId\" must be"},
    };
    for (auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // read() opens the file.
        std::ofstream(file) << c.text;
        try {
            GameSettings::read(file);
            ADD_FAILURE() << c.text;
        } catch (const SceneFault& f) {
            // A fault has to name the file as well as the field, or nobody could tell which file
            // to mend.
            EXPECT_NE(std::string(f.what()).find(file), std::string::npos) << f.what();
            EXPECT_NE(std::string(f.what()).find(c.message), std::string::npos) << f.what();
        }
    }
    // Removed for two reasons: the next check needs the file absent, and mkfifo() fails when the
    // name is taken.
    std::filesystem::remove(file);
    EXPECT_THROW(GameSettings::read(file), SceneFault);
    // A FIFO in its place is refused at once, never waited on.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    try {
        GameSettings::read(file);
        ADD_FAILURE() << "a FIFO was read";
    } catch (const SceneFault& f) {
        EXPECT_NE(std::string(f.what()).find("not a plain file"), std::string::npos) << f.what();
    }
    std::filesystem::remove(file);
}

}  // namespace

TEST(GameSettingsFile, TheShippedSettingsHaveNoProblems) {
    EXPECT_EQ(GameSettings::problems(KHANA_SOURCE_DIR), std::vector<std::string>{});
}

TEST(GameSettingsFile, EveryAddressTheOpenerWouldRefuseIsAProblem) {
    TempDir dir;
    // With an empty path the folders below would be created at the root of the file system, so the
    // test stops here.
    ASSERT_FALSE(dir.path().empty());
    // An output stream does not create folders, so they have to exist before the files are
    // written.
    std::filesystem::create_directories(dir.path() + "/assets/pictures");
    std::ofstream(dir.path() + "/assets/pictures/here.html") << "<p>here</p>";
    std::string links;
    for (int i = 0; i < 20; ++i) {
        // Entry 3 names a page that is not there and entry 7 has a scheme the opener refuses; the
        // other eighteen share the one page that exists.
        std::string link = i == 3 ? "assets/pictures/gone.html" : i == 7 ? "javascript:alert(1)" : "assets/pictures/here.html";
        links += std::string(i ? "," : "") + "\"" + link + "\"";
    }
    std::ofstream(dir.path() + "/assets/settings.json")
        << R"({"privacyPolicy": "ftp://example.org/privacy", "storePagePrefix": "https://example.org/apps/",
               "packageId": "org.example.Game", "pictureLinks": [)" + links + "]}";
    auto problems = GameSettings::problems(dir.path());
    // Three problems: the privacy address and the two bad links. The store address is acceptable
    // and adds none. The count is asserted fatally because the lines below index the list, which
    // gives the privacy address first and then the links by position.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("privacyPolicy \"ftp://example.org/privacy\" would be refused"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("pictureLinks[3] \"assets/pictures/gone.html\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("pictureLinks[7] \"javascript:alert(1)\""), std::string::npos) << problems[2];
}

TEST(GameSettingsFile, AMissingOrFaultyFileIsOneProblem) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    // The folder is empty, so there is no settings file to read. Where read() would throw,
    // problems() turns the fault into its one entry.
    auto problems = GameSettings::problems(dir.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot read the settings file"), std::string::npos) << problems[0];
}
