// F12's screenshots in the pictures folder: a new name at every press, never over a file or
// through a link, a flash and a notice with the name, and a notice that says so when it fails.
#include <sys/stat.h>

#include "platform/core/motion.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_image.hpp"
#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

// The tag is the last byte, so pictures made with different tags differ and a kept file can be
// traced to its press.
std::vector<std::uint8_t> png(std::uint8_t tag) { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, tag}; }

// Binary mode keeps the line-end bytes of the picture as they are. A file that cannot be opened
// reads as an empty string.
std::string contents(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct KeepScreenshot : ServicesTest {
    Share& share() { return services->share(); }
    // The sentence, then the name under it (drawn in the English font whatever the language).
    std::string notice() {
        // child() takes a null parent, so with no notice up this gives an empty string instead of
        // crashing. It reads shown() and not the raw text because the tests compare the translated
        // words.
        Object* text = child(share().notice(), "Text");
        auto* t = text ? text->getComponent<UIText>() : nullptr;
        Object* folder = child(share().notice(), "Folder");
        auto* f = folder ? folder->getComponent<UIText>() : nullptr;
        EXPECT_TRUE(!f || f->latinFont);
        return (t ? t->shown() : "") + (f ? " " + f->shown() : "");
    }
    float flashAlpha() {
        // No flash counts as alpha 0, the same as one fully faded.
        Object* white = child(share().flash(), "White");
        return white ? white->getComponent<UIImage>()->color.a : 0;
    }
};

TEST_F(KeepScreenshot, EveryPressKeepsANewFileNamedInTheNoticeWithAShortFlash) {
    std::vector<fs::path> kept;
    for (std::uint8_t press = 1; press <= 3; ++press) {
        // All three presses use the same name, as presses within one second would, which forces
        // the numbers after it.
        fs::path file = share().keepScreenshot(png(press), pictures, "khana-20270103-170000");
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.parent_path(), pictures);
        // Each png() call makes its own temporary, and all of them live until the end of this
        // statement, so the pointer stays valid while the string is built.
        EXPECT_EQ(contents(file), std::string(reinterpret_cast<const char*>(png(press).data()), png(press).size()));
        EXPECT_EQ(notice(), "Screenshot saved: " + file.filename().string());
        EXPECT_NE(share().flash(), nullptr);
        // Read before any frame has run, so this is the starting strength. The later presses come
        // two frames after the one before and must start at 0.8 again, not go on from the
        // half-faded flash.
        EXPECT_FLOAT_EQ(flashAlpha(), 0.8f);
        kept.push_back(file);
        frames(2);
    }
    EXPECT_EQ(kept[0].filename(), "khana-20270103-170000.png");
    EXPECT_EQ(kept[1].filename(), "khana-20270103-170000 2.png");
    EXPECT_EQ(kept[2].filename(), "khana-20270103-170000 3.png");
    // The flash fades at once, then the notice goes.
    frames(6);
    // Eight frames have passed since the last press, about 0.13 s, and the flash is part way down.
    // After 20 more, about 0.47 s in all, it is gone while the notice still stands.
    ASSERT_NE(share().flash(), nullptr);
    EXPECT_LT(flashAlpha(), 0.8f);
    EXPECT_GT(flashAlpha(), 0);
    frames(20);
    EXPECT_EQ(share().flash(), nullptr);
    EXPECT_NE(share().notice(), nullptr);
    // With the 28 frames already run, this goes past the notice's whole time.
    frames(static_cast<int>(Share::kNoticeSeconds * 60));
    EXPECT_EQ(share().notice(), nullptr);
    std::size_t files = 0;
    for (auto& e : fs::directory_iterator(pictures)) files += e.path().extension() == ".png";
    EXPECT_EQ(files, 3u);  // and nothing left beside them
}

TEST_F(KeepScreenshot, ALinkAtTheNameIsPassedByAndWhatItPointsAtIsLeftAlone) {
    fs::create_directories(pictures);
    fs::path victim = root / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, pictures / "shot.png");
    // fs::exists() follows links and says false for this one, so a check by it would take the name
    // as free, and writing there would create the file "nowhere".
    fs::create_symlink(root / "nowhere", pictures / "shot 2.png");  // a dangling one too
    fs::path file = share().keepScreenshot(png(9), pictures, "shot");
    EXPECT_EQ(file, pictures / "shot 3.png");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(contents(victim), "keep me");
    EXPECT_TRUE(fs::is_symlink(pictures / "shot.png"));
    EXPECT_FALSE(fs::exists(root / "nowhere"));
    EXPECT_EQ(notice(), "Screenshot saved: shot 3.png");
}

TEST_F(KeepScreenshot, AFolderThatTakesNoFileGetsANoticeThatNothingWasSavedAndNoFlash) {
    std::vector<fs::path> folders;
    fs::create_directories(root / "blocked");
    // A plain file stands where the folder should be, so the folder can be neither used nor made,
    // whoever runs the test.
    std::ofstream(root / "blocked" / "Pictures") << "a file where the folder should be";
    folders.push_back(root / "blocked" / "Pictures");
    // A folder without write permission (which root writes anyway).
    fs::create_directories(root / "locked");
    ::chmod((root / "locked").c_str(), 0500);
    // The mode does not hold root back, so the folder joins the list only if this user really
    // cannot write there.
    if (::access((root / "locked").c_str(), W_OK) != 0) folders.push_back(root / "locked");
    for (const fs::path& folder : folders) {
        EXPECT_TRUE(share().keepScreenshot(png(1), folder, "shot").empty()) << folder;
        EXPECT_EQ(notice(), "The screenshot could not be saved in this folder: " + folder.string()) << folder;
        EXPECT_EQ(share().flash(), nullptr);
        EXPECT_FALSE(warnings.empty());
    }
    ::chmod((root / "locked").c_str(), 0700);
    // No pictures folder at all (no HOME): said as well.
    EXPECT_TRUE(share().keepScreenshot(png(1), {}, "shot").empty());
    // rfind with position 0 matches only at the start. The folder has no name here, so just the
    // opening of the sentence is compared.
    EXPECT_EQ(notice().rfind("The screenshot could not be saved in this folder: ", 0), 0u) << notice();
}

TEST_F(KeepScreenshot, TheNoticeIsInTheGamesLanguageAndTheNameAsItIs) {
    auto& t = world->addSystem<Translator>(KHANA_SOURCE_DIR, Language::Hindi);
    share().keepScreenshot(png(1), pictures, "khana-20270103-170000");
    EXPECT_EQ(notice(), "स्क्रीनशॉट सहेजा गया: khana-20270103-170000.png");
    // The notice from the Hindi part is still up; the failed save below must replace it with one
    // in the new language.
    t.setLanguage(Language::Urdu);
    // A plain file given as the folder makes the save fail, which brings up the other sentence.
    std::ofstream(root / "plain") << "x";
    share().keepScreenshot(png(1), root / "plain", "shot");
    EXPECT_EQ(notice(), "اسکرین شاٹ اس فولڈر میں محفوظ نہیں ہو سکا: " + (root / "plain").string());
}

TEST_F(KeepScreenshot, MovingLessTheFlashIsSofter) {
    world->addSystem<Motion>().reduced = true;
    share().keepScreenshot(png(1), pictures, "shot");
    // The flash is still there, but it starts at 0.3 where it would otherwise start at 0.8.
    EXPECT_FLOAT_EQ(flashAlpha(), 0.3f);
}

}  // namespace
