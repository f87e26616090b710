// A shared picture also leaves a copy in the player's pictures folder, under a name nothing
// holds yet, and the folder is found the way the desktop names it.
#include "platform/services/record_file.hpp"
#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

// The eight-byte PNG signature followed by one tag byte. It is not a picture that could be drawn,
// but the tag comes last, so contents(...).back() tells which share a file came from.
std::vector<std::uint8_t> png(std::uint8_t tag) { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', tag}; }

// Reads in binary so the line-end bytes in the signature come back unchanged. A file that cannot
// be opened gives an empty string.
std::string contents(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct PictureCopy : ServicesTest {};

TEST_F(PictureCopy, EachShareKeepsANewCopyAndNeverWritesThroughWhatHoldsAName) {
    auto& share = services->share();
    ASSERT_TRUE(share.sharePng(png(1)));
    EXPECT_EQ(share.lastCopy(), pictures / "Khana Kitchen picture.png");
    ASSERT_TRUE(share.sharePng(png(2)));
    EXPECT_EQ(share.lastCopy(), pictures / "Khana Kitchen picture 2.png");
    // A link waiting under the next name is left alone, and so is what it points at.
    std::ofstream(root / "victim") << "keep";
    fs::create_symlink(root / "victim", pictures / "Khana Kitchen picture 3.png");
    // This link points at nothing, so a test with exists(), which follows links, would call the
    // name free, and writing there would create "nowhere". Both linked names must count as taken,
    // which makes the next copy number 5.
    fs::create_symlink(root / "nowhere", pictures / "Khana Kitchen picture 4.png");
    ASSERT_TRUE(share.sharePng(png(3)));
    EXPECT_EQ(share.lastCopy(), pictures / "Khana Kitchen picture 5.png");
    EXPECT_EQ(contents(root / "victim"), "keep");
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    EXPECT_EQ(contents(pictures / "Khana Kitchen picture.png").back(), 1);
    EXPECT_EQ(contents(pictures / "Khana Kitchen picture 5.png").back(), 3);
    // The shared file itself is one, always the newest.
    EXPECT_EQ(contents(cache / "shared img.png").back(), 3);
    int files = 0;
    // Counts names that start with a dot, the form a leftover temporary file would have.
    for (auto& e : fs::directory_iterator(pictures)) files += e.path().filename().string()[0] == '.';
    EXPECT_EQ(files, 0) << "a temporary file was left behind";
}

TEST_F(PictureCopy, AHeadlessRunWithoutAPicturesFolderKeepsNoCopy) {
    // Built here instead of using the fixture's own, which does have a pictures folder.
    Share share(*world, services->desktop(), cache);
    ASSERT_TRUE(world->headless);
    EXPECT_TRUE(share.picturesDir().empty());
    ASSERT_TRUE(share.sharePng(png(4)));
    EXPECT_TRUE(share.lastCopy().empty());
    EXPECT_TRUE(fs::exists(cache / "shared img.png"));
}

TEST_F(PictureCopy, InAWindowTheNoticeSaysWhereThePictureIs) {
    world->headless = false;
    ASSERT_TRUE(services->share().sharePng(png(5)));
    ASSERT_NE(services->share().notice(), nullptr);
    EXPECT_NE(textOf(child(services->share().notice(), "Folder")).find(pictures.string()), std::string::npos);
    // The folder's name is drawn in the English font in every language: the others have no Latin letters.
    EXPECT_TRUE(child(services->share().notice(), "Folder")->getComponent<UIText>()->latinFont);
}

struct UserDirsCase {
    const char* text;
    const char* want;
};

// A line counts if its value is quoted and is either absolute or starts with $HOME as a whole
// word, so $HOMEX is refused. Commented lines are skipped, ".." is worked out, and an empty result
// means no folder was found. The last line needs no line end.
TEST(PicturesFolder, ReadFromUserDirsAsTheDesktopWritesIt) {
    const UserDirsCase cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/media/photos/\"\n", "/media/photos/"},
        {"XDG_PICTURES_DIR=\"$HOME/a/../Pics\"", "/home/ana/Pics"},
        {"XDG_PICTURES_DIR=\"$HOMEX/Pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"Pics\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pics\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Pics\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/ana"), fs::path(c.want)) << c.text;
}

TEST(WriteNewFile, RefusesAFolderItCannotMake) {
    std::string problem;
    // /proc belongs to the kernel and takes no new folders, even from root, so this fails under
    // any user. The failure comes back as an empty path with the reason in problem.
    fs::path got = writeNewFile("/proc/no-such-folder", "x", ".png", "ab", 2, problem);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(problem.empty());
}

}  // namespace
