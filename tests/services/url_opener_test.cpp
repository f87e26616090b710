/*
 * Tests which addresses the game agrees to open and what the desktop then receives. checkUrl
 * decides on its own, giving a target or a reason; the services' open() acts on such a decision by
 * logging a refusal, or by telling onOpen and passing the target to the opener. Headless runs
 * record the command, so most checks read that record. The last test switches to window mode and
 * starts a real process, with a fake opener put first on PATH.
 */
#include <sys/stat.h>

#include <cstdlib>

#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

using UrlTest = ServicesTest;

TEST_F(UrlTest, OnlyWebLinksAndTheGamesOwnPagesAreAccepted) {
    // This file exists, so the ".." row, which resolves to exactly this path, is refused for where
    // it leads and not because nothing is there. The same goes for the link made below, while the
    // .txt file lies inside the folder and is refused all the same.
    std::ofstream(root / "outside.html") << "x";
    std::ofstream(game / "assets" / "notes.txt") << "x";
    fs::create_symlink(root / "outside.html", game / "assets" / "escape.html");
    // An accepted page comes back as its resolved absolute path, so the expected value is resolved
    // too; the temporary folder may itself be reached through a link.
    std::string privacy = fs::canonical(game / "assets" / "privacy.html").string();
    struct Case {
        std::string url;
        bool accepted;
        std::string target;  // what goes to the desktop when accepted
    } cases[] = {
        {"https://example.com/khana?x=1#top", true, "https://example.com/khana?x=1#top"},
        {"http://example.com", true, "http://example.com"},
        {"HTTPS://Example.com/", true, "HTTPS://Example.com/"},
        {"https://example.com/my page?q=a b", true, "https://example.com/my%20page?q=a%20b"},
        {"https://example.com/\"x\"<y>{z}|^`\\", true, "https://example.com/%22x%22%3Cy%3E%7Bz%7D%7C%5E%60%5C"},
        {"https://example.com/caf\xC3\xA9", true, "https://example.com/caf%C3%A9"},
        {"https://example.com/50%25?a=1&b=2#end", true, "https://example.com/50%25?a=1&b=2#end"},
        {"assets/privacy.html", true, privacy},
        {"file://" + privacy, true, privacy},
        {privacy, true, privacy},
        {"javascript:alert(1)", false, ""},
        {"JavaScript://example.com/%0Aalert(1)", false, ""},
        {"data:text/html,<script>alert(1)</script>", false, ""},
        {"mailto:someone@example.com", false, ""},
        {"ftp://example.com/file", false, ""},
        {"https://", false, ""},
        {"https:///path", false, ""},
        {"https:example.com", false, ""},
        {"https://user@evil.example/", false, ""},
        {"https://example.com/\nrm -rf ~", false, ""},
        {"file:///etc/passwd", false, ""},
        {"/etc/passwd", false, ""},
        {"assets/../../outside.html", false, ""},
        {"assets/escape.html", false, ""},  // a link inside that leads out
        {"assets/notes.txt", false, ""},
        {"assets/missing.html", false, ""},
        {"", false, ""},
    };
    // Web links keep their spelling apart from characters that need escaping: a space becomes %20,
    // the two bytes of the accented letter become %C3%A9, while an existing %25 is not escaped a
    // second time. A refusal has an empty target and a reason; an accepted address has the
    // reverse.
    for (auto& c : cases) {
        UrlDecision d = checkUrl(c.url, game);
        EXPECT_EQ(d.accepted, c.accepted) << c.url << ": " << d.reason;
        EXPECT_EQ(d.target, c.target) << c.url;
        EXPECT_EQ(d.reason.empty(), c.accepted) << c.url;
    }
}

TEST_F(UrlTest, ARefusedAddressIsALogLineAndReachesNobody) {
    std::vector<std::string> heard;
    services->urls().onOpen = [&](const std::string& u) { heard.push_back(u); };
    EXPECT_FALSE(services->urls().open("javascript:alert(1)"));
    EXPECT_TRUE(services->urls().open("assets/privacy.html"));
    // Listeners hear the address as the caller wrote it, not the resolved path, and hear nothing
    // of the refused one.
    EXPECT_EQ(heard, std::vector<std::string>{"assets/privacy.html"});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("javascript:alert(1)"), std::string::npos);
    // Just the accepted page became a command.
    ASSERT_EQ(services->desktop().commands().size(), 1u);
}

TEST_F(UrlTest, ShellCharactersStayInsideTheOneArgument) {
    const std::string url = "https://example.com/?q=1; rm -rf ~ && echo `id` $(id) | cat > /tmp/x";
    EXPECT_TRUE(services->urls().open(url));
    // Spaces, backticks, the pipe and the angle bracket are escaped, while ; && and $( ) pass
    // unchanged. They stay harmless text because the address is one element of an argument list
    // and no shell parses it.
    EXPECT_EQ(services->desktop().commands().back(),
              (std::vector<std::string>{"xdg-open", "https://example.com/?q=1;%20rm%20-rf%20~%20&&%20echo%20%60id%60%20$(id)%20%7C%20cat%20%3E%20/tmp/x"}));
}

// A stand-in for the desktop's opener first on PATH, writing down the arguments it got.
struct FakeOpener {
    fs::path bin, out;
    // Copied into a string before the constructor body changes PATH, so the destructor can put it
    // back. The null test is needed because a string can't be built from a null pointer.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    explicit FakeOpener(const fs::path& root) : bin(root / "bin"), out(root / "opened.txt") {
        fs::create_directories(bin);
        // The script writes the number of arguments on the first line and the first argument on
        // the second, the order in which the test reads them back.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
        // Without the execute bit the PATH search would pass over the script and could start the
        // real opener.
        chmod((bin / "xdg-open").c_str(), 0755);
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", oldPath.c_str(), 1); }
};

TEST_F(UrlTest, InAWindowTheOpenerGetsExactlyOneArgumentAndHeadlessRunsNothing) {
    // Installed before the headless call too, so a missing output file proves that nothing was
    // started. It is destroyed at the end of the test body, before TearDown removes the folder.
    FakeOpener fake(root);
    // If a shell ever read this address, the part after the semicolon would create the file
    // "pwned", which the last check looks for.
    const std::string url = "https://example.com/a b;touch '" + (root / "pwned").string() + "'";
    services->urls().open(url);  // headless: recorded only
    services->desktop().waitForAll();
    EXPECT_FALSE(fs::exists(fake.out));

    world->headless = false;
    ASSERT_TRUE(services->urls().open(url));
    // The opener runs as a separate process; without waiting, its output might not be written yet.
    services->desktop().waitForAll();
    std::ifstream in(fake.out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, checkUrl(url, game).target);
    EXPECT_FALSE(fs::exists(root / "pwned"));
}

}  // namespace
