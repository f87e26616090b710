// Sharing from the book on the desktop: the invitation text, the barbecue picture and the
// twenty picture pages.
#include <gtest/gtest.h>

#include <fstream>

#include "book/NativeTextShare.hpp"
#include "book/Saving.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/ui_text.hpp"
#include "platform/present/desktop_share.hpp"
#include "tests/book/book_world.hpp"

namespace khana::test {
namespace {

namespace fs = std::filesystem;

class BookSharing : public BookWorld {
protected:
    // Each entry is the kind of share and what went with it: "text" with the invitation, "picture"
    // with the path of the file.
    std::vector<std::pair<std::string, std::string>> shares;
    // Hides the base open() so that every share is recorded from the first press on. A test that
    // needs the gate to ask calls BookWorld::open() itself, as BookSaving does.
    void open() {
        BookWorld::open();
        // What is shared, and when; the grown-ups' gate in front of it has tests of its own.
        services().gate().enabled = false;
        services().share().onShare = [this](const std::string& k, const std::string& v) { shares.emplace_back(k, v); };
    }
    NativeTextShare& textShare() { return *world().findComponent<NativeTextShare>(); }
    // A click() on the returned button runs at once, without mouse or frames, which lets a test
    // click twice inside one frame or reach a button that something covers.
    UIButton& buttonOf(const std::string& name) { return *part(name).getComponent<UIButton>(); }
    // Read as raw bytes, so two pictures can be compared exactly.
    static std::string contents(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(BookSharing, TheInvitationCarriesTheStoreLink) {
    open();
    press("Options");
    press("ShareApp");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].first, "text");
    EXPECT_EQ(shares[0].second,
              "Get the Biryani Game from the link below. \nCheers\n\nhttps://flathub.org/apps/org.khanakitchen.KhanaKitchen");
}

TEST_F(BookSharing, TheSubjectAndTheSheetsTitleAreInTheLanguageOfTheMomentAndTheNoticeIsHeadedByTheSubject) {
    open();
    world().system<Translator>()->setLanguage(Language::Urdu);
    world().headless = false;  // the clipboard and the notice, as in a window
    std::string clipboard;
    // Stands in for the desktop's clipboard: it keeps the text and answers that the copy
    // succeeded.
    services().share().setClipboard = [&](const std::string& t) {
        clipboard = t;
        return true;
    };
    press("Options");
    press("ShareApp");
    const Share::TextShare& shared = services().share().lastText();
    EXPECT_EQ(shared.subject, "اپنے دوستوں کو بھی یہ کھیل بتاؤ :)");
    EXPECT_EQ(shared.sheetTitle, "اپنا اسکور دوستوں کو بھیجو");
    EXPECT_EQ(shared.text.find("Get the Biryani Game"), std::string::npos);  // the invitation is in Urdu too
    EXPECT_EQ(clipboard, shared.text);
    ASSERT_NE(services().share().notice(), nullptr);
    UIText* heading = nullptr;
    // The name "Heading" alone could belong to another object, so the parent has to be the
    // notice's "Card" as well.
    world().forEachObject([&](Object& o) {
        if (o.name == "Heading" && o.parent() && o.parent()->name == "Card") heading = o.getComponent<UIText>();
    });
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->shown(), shared.subject);

    // The book stays open while the language changes, so the second share must look its strings up
    // again and not reuse the Urdu ones.
    world().system<Translator>()->setLanguage(Language::Hindi);
    frames();
    buttonOf("ShareApp").click();  // the notice is over the book still
    EXPECT_EQ(services().share().lastText().subject, "अपने दोस्तों को भी यह खेल बताओ :)");
    EXPECT_EQ(services().share().lastText().sheetTitle, "अपना स्कोर दोस्तों को भेजो");
}

TEST_F(BookSharing, TwoClicksInOneFrameStartOneShareUntilTheGameHasTheFocusAgain) {
    open();
    book().option();
    frames();
    UIButton& share = buttonOf("ShareApp");
    share.click();
    share.click();
    EXPECT_EQ(shares.size(), 1u);
    EXPECT_TRUE(textShare().isProcessing);
    // Losing the focus does not end the share: the click made meanwhile is dropped and the count
    // stays at 1. Only the focus coming back, followed by a frame, clears isProcessing, and the
    // next click makes it 2.
    world().setFocus(false);  // the desktop takes the focus
    frames(3);
    share.click();
    EXPECT_TRUE(textShare().isProcessing);
    EXPECT_EQ(shares.size(), 1u);
    world().setFocus(true);
    frames();
    EXPECT_FALSE(textShare().isProcessing);
    share.click();
    EXPECT_EQ(shares.size(), 2u);
}

TEST_F(BookSharing, AButtonHandedOverByInsertBtnSharesTheTextToo) {
    open();
    // At the start the scene hands the favourites page's button over to the text share.
    frames(2);
    EXPECT_EQ(textShare().shareButton.get(), &buttonOf("TellFriend"));
    press("Favourites");
    press("TellFriend");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].first, "text");
    // The button bound at creation keeps sharing as well, once per click.
    frames();
    press("Options");
    press("ShareApp");
    // One share from each button. A count of 1 would mean the handover had silenced ShareApp, and
    // 3 that ShareApp had been bound twice.
    EXPECT_EQ(shares.size(), 2u);
}

TEST_F(BookSharing, ThePictureFileIsReplacedEachTimeAndACopyKept) {
    open();
    connectDesktopSharing(world());
    press("Options");
    // Three frames instead of the usual two, since the picture is shared a frame after the click.
    press("SharePicture", 3);
    ASSERT_EQ(shares.size(), 1u);
    fs::path file = services().share().picturePath();
    EXPECT_EQ(shares[0], (std::pair<std::string, std::string>{"picture", file.string()}));
    EXPECT_EQ(file.filename(), "shared img.png");
    std::string first = contents(file);
    ASSERT_GT(first.size(), 1000u);
    // A PNG file begins with one byte that is not text, and the letters follow it, hence the
    // offset of 1.
    EXPECT_EQ(first.substr(1, 3), "PNG");
    // Spoils the file on purpose: only a second share that really writes it again can bring back
    // the bytes held in `first`.
    std::ofstream(file, std::ios::binary) << "an old picture";
    press("SharePicture", 3);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(contents(file), first);
    // The shared file keeps one name and is overwritten, while the copies are numbered: the second
    // becomes "... picture 2.png" beside the first.
    EXPECT_EQ(services().share().lastCopy().filename(), "Khana Kitchen picture 2.png");
    EXPECT_TRUE(fs::exists(services().share().lastCopy().parent_path() / "Khana Kitchen picture.png"));
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(BookSharing, ThePictureIsSharedAFrameAfterTheClick) {
    open();
    connectDesktopSharing(world());
    book().option();
    frames();
    buttonOf("SharePicture").click();
    // The click has run but no frame has passed yet, so nothing may have been shared.
    EXPECT_TRUE(shares.empty());
    frames();
    EXPECT_EQ(shares.size(), 1u);
}

struct SaveRow {
    // Counted from zero, while the pages are numbered from one: 0 opens picture-01 and 19 opens
    // picture-20. The rows 20 and -1 lie just outside both ends.
    int picture;
    const char* opened;  // "" when nothing opens
};

class BookSaving : public BookWorld, public ::testing::WithParamInterface<SaveRow> {};

TEST_P(BookSaving, OpensOnlyTheTwentyPicturePages) {
    BookWorld::open();
    world().findComponent<Saving>()->Save(GetParam().picture);
    EXPECT_EQ(services().gate().isShowing(), *GetParam().opened != '\0');  // nothing to ask about otherwise
    // The page opens only once the gate is answered, so this has to come before the list of opened
    // addresses is read.
    if (services().gate().isShowing()) answerGate();
    const auto& opened = services().urls().opened();
    if (*GetParam().opened) {
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], GetParam().opened);
        EXPECT_EQ(logged("Somewhere Error"), 0);
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(logged("Somewhere Error"), 1);
        // A number without a page must not reach the desktop by way of a command either.
        EXPECT_TRUE(services().desktop().commands().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BookSaving,
                         ::testing::Values(SaveRow{0, "assets/pictures/picture-01.html"}, SaveRow{19, "assets/pictures/picture-20.html"},
                                           SaveRow{20, ""}, SaveRow{-1, ""}));

TEST_F(BookSharing, TheSaveButtonOfTheShownPictureOpensItsPage) {
    open();
    press("Options");
    // Two steps to the right of the first picture lead to index 2, whose button is Save2 and whose
    // page is picture-03.
    press("PictureRight");
    press("PictureRight");
    press("Save2/Icon");  // on the icon, inside the button
    ASSERT_EQ(services().urls().opened().size(), 1u);
    EXPECT_EQ(services().urls().opened()[0], "assets/pictures/picture-03.html");
    EXPECT_EQ(sprite("Save2/Icon"), "saved");
}

}  // namespace
}  // namespace khana::test
