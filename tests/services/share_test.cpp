/*
 * Checks how pictures and text leave the game through Share. Pictures pass as PNG bytes into one
 * fixed file in the cache folder, whose path is then given to the desktop's opener; text goes to
 * the clipboard with a short notice. The world starts headless, where commands and shares are
 * recorded, and one test switches to window mode halfway. The fixture's onShare hook collects what
 * was shared as pairs of kind and value.
 */
#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

// Twelve bytes: the PNG signature, then three zeros and the tag. The tag comes last so that a test
// can tell two pictures apart by the file's final byte.
std::vector<std::uint8_t> png(std::uint8_t tag) {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, tag};
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string contents(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ShareTest : ServicesTest {
    std::vector<std::pair<std::string, std::string>> shared;
    void SetUp() override {
        ServicesTest::SetUp();
        // The hook sits on the services object, which exists once the base SetUp has run; a
        // restart() would drop it.
        services->share().onShare = [this](const std::string& k, const std::string& v) { shared.emplace_back(k, v); };
    }
};

TEST_F(ShareTest, APictureIsWrittenUnderItsFixedNameAndHandedToTheDesktop) {
    auto& share = services->share();
    share.encodePicture = [](const std::string& name) {
        // An encoder reports an unknown picture by throwing, and the last check shows that
        // sharePicture lets the fault through to its caller.
        if (name != "BBQ") throw SceneFault("no picture \"" + name + "\"");
        return png(1);
    };
    ASSERT_TRUE(share.sharePicture("BBQ"));
    fs::path file = cache / "shared img.png";
    EXPECT_EQ(contents(file), std::string(reinterpret_cast<const char*>(png(1).data()), 12));
    EXPECT_EQ(shared.back(), (std::pair<std::string, std::string>{"picture", file.string()}));
    // The path contains a space yet stays one element of the command, so no quoting is involved.
    EXPECT_EQ(services->desktop().commands().back(), (std::vector<std::string>{"xdg-open", file.string()}));
    ASSERT_TRUE(share.sharePng(png(2)));  // the newest copy replaces the last
    EXPECT_EQ(contents(file).back(), 2);
    EXPECT_EQ(fs::directory_iterator(cache)->path(), file);  // no temporary left behind
    EXPECT_THROW(share.sharePicture("missing"), SceneFault);
}

TEST_F(ShareTest, NothingButAPngIsWrittenAndNothingThroughALink) {
    auto& share = services->share();
    EXPECT_FALSE(share.sharePng({'G', 'I', 'F', '8'}));
    // A refused picture doesn't even create the cache folder.
    EXPECT_FALSE(fs::exists(cache));

    // A link planted at the file's place is replaced, never written through.
    fs::create_directories(cache);
    std::ofstream(root / "victim") << "keep";
    fs::create_symlink(root / "victim", cache / "shared img.png");
    ASSERT_TRUE(share.sharePng(png(3)));
    EXPECT_EQ(contents(root / "victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(cache / "shared img.png"));

    // Nor into a cache folder that is itself a link.
    fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    // Built before the link exists, so the folder has to be checked when a picture is shared and
    // not just on construction.
    Share linked(*world, services->desktop(), root / "linked-cache");
    fs::create_directory_symlink(elsewhere, root / "linked-cache");
    EXPECT_FALSE(linked.sharePng(png(4)));
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Matches the two refusals above, the GIF and the linked folder; replacing the planted link
    // succeeded and adds none.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(ShareTest, TextGoesToTheClipboardWithANoticeInAWindowAndIsOnlyRecordedHeadless) {
    auto& share = services->share();
    std::string clipboard;
    share.setClipboard = [&](const std::string& t) {
        clipboard = t;
        return true;
    };
    EXPECT_TRUE(share.shareText("Cook with me!"));
    // Headless sharing still returns true, though the clipboard function isn't called.
    EXPECT_TRUE(clipboard.empty());  // headless
    EXPECT_EQ(share.notice(), nullptr);

    world->headless = false;
    EXPECT_TRUE(share.shareText("Cook with me! https://example.com"));
    EXPECT_EQ(clipboard, "Cook with me! https://example.com");
    ASSERT_NE(share.notice(), nullptr);
    EXPECT_NE(textOf(child(share.notice(), "Text")).find("Copied"), std::string::npos);
    // Frames last 1/60 s, so this stops one frame short of the notice's time; a 2 s notice would
    // get 119 frames. The two frames after it cross the limit with one to spare for rounding.
    frames(static_cast<int>(Share::kNoticeSeconds * 60) - 1);
    EXPECT_NE(share.notice(), nullptr);
    frames(2);
    EXPECT_EQ(share.notice(), nullptr);
    // The object itself has left the world, not just the pointer that Share keeps.
    EXPECT_EQ(world->findAny("ShareNotice"), nullptr);
    // Both calls reached onShare, the headless one included.
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], (std::pair<std::string, std::string>{"text", "Cook with me!"}));
}

}  // namespace
