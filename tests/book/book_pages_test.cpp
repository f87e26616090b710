// The recipe book, scene 20: its pages, likes and favourites, the options page, the carousel,
// the sliding panels and the ways out.
#include <gtest/gtest.h>

#include "book/ImagesSlider.hpp"
#include "book/MyFavoriteRecipesManager.hpp"
#include "book/SliderScript.hpp"
#include "book/managerpractice.hpp"
#include "book/sliderpractice.hpp"
#include "platform/core/registry.hpp"
#include "platform/text/translator.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/book/book_world.hpp"

namespace khana::test {
namespace {

class Book : public BookWorld {};

TEST_F(Book, HasItsPagesInPlaceWithOnlyTheContentsShown) {
    open();
    // Stops the test before the fixed indices below, up to 24, could run past the end of the list.
    ASSERT_GE(book().list.size(), 25u);
    EXPECT_EQ(book().list[0]->name, "ContentsPage");
    EXPECT_EQ(book().list[2]->name, "OptionsPage");
    EXPECT_EQ(book().list[24]->name, "FavouritesPage");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ContentsPage"});
    EXPECT_EQ(world().faultCount(), 0);
}

TEST_F(Book, EveryRecipePageIsFilledFromItsFileAndTheContentsOpenIt) {
    open();
    EXPECT_EQ(text("Recipe1/Label"), "Chicken Biryani");
    EXPECT_EQ(text("Recipe7/Label"), "Cucumber Raita");
    press("Recipe7");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage7"});
    EXPECT_EQ(text("RecipePage7/Title"), "Cucumber Raita");
    EXPECT_EQ(sprite("RecipePage7/Picture"), "book_dish_raita");
    // The parsed recipe holds steps without their numbers and ingredients without their dashes, so
    // the "2. " and the bullet looked for here are put in when the page is filled.
    EXPECT_NE(text("RecipePage7/Steps").find("2. With a grown-up, grate the cucumber"), std::string::npos);
    EXPECT_NE(text("RecipePage7/Ingredients").find("\u2022 1 small cucumber"), std::string::npos);
    // The corner arrows turn to the next recipe and back; recipe 2 sits behind the options page.
    press("NextPage");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage8"});
    press("Contents");
    press("Recipe1");
    press("NextPage");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage2"});
    // The list holds the contents at 0, recipe 1 at 1, the options at 2 and recipe 2 at 3; from
    // there on recipe n sits at n + 1. NextPage therefore goes from 1 to 3, and two presses of
    // PrevPage go from 3 to 1 to 0.
    EXPECT_EQ(book().index, 3);
    press("PrevPage");
    press("PrevPage");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ContentsPage"});
}

TEST_F(Book, InUrduThePagesReadFromTheRightAndTheirArrowsPointTheWayTheyTurn) {
    open();
    auto x = [&](const std::string& name) { return screenRect(part(name)).center().x; };
    auto flipped = [&](const std::string& name) { return part(name).getComponent<UIImage>()->flipRightToLeft; };
    press("Recipe6");
    const float middle = Canvas::kWidth / 2;
    EXPECT_LT(x("RecipePage6/Picture"), middle);
    EXPECT_GT(x("RecipePage6/Steps"), middle);
    EXPECT_LT(x("RecipePage6/PrevPage"), x("RecipePage6/NextPage"));
    EXPECT_LT(x("Recipe1"), x("Recipe12"));  // the contents' first column
    EXPECT_LT(x("Contents"), x("Options"));
    world().system<Translator>()->setLanguage(Language::Urdu);
    frames();
    // The first page is the right one: the picture and what to get there, the steps on the left.
    EXPECT_GT(x("RecipePage6/Picture"), middle);
    EXPECT_GT(x("RecipePage6/Ingredients"), middle);
    EXPECT_LT(x("RecipePage6/Steps"), middle);
    EXPECT_GT(x("RecipePage6/Title"), middle);
    EXPECT_LT(x("RecipePage6/Title"), x("RecipePage6/Picture"));  // the title after the picture, read from the right
    // The next page is to the left, its arrow turned to point there; the dish's picture is not turned.
    EXPECT_LT(x("RecipePage6/NextPage"), x("RecipePage6/PrevPage"));
    EXPECT_TRUE(flipped("RecipePage6/NextPage"));
    EXPECT_FALSE(flipped("RecipePage6/Picture"));
    press("RecipePage6/NextPage");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage7"});
    // The tabs from the right in their order, the contents' first column on the right.
    EXPECT_GT(x("Contents"), x("Favourites"));
    EXPECT_GT(x("Favourites"), x("Options"));
    EXPECT_GT(x("Back"), middle);
    press("Contents");
    EXPECT_GT(x("Recipe1"), x("Recipe12"));
    EXPECT_GT(x("Recipe1/Pic"), x("Recipe1/Label"));
    // The grown-ups' page, a layer of its own, reads from the right too; its drawers do not move.
    press("Options");
    EXPECT_GT(x("RateUs"), middle);
    EXPECT_LT(x("HelpPanel"), middle);
    EXPECT_GT(x("HelpTab0"), x("HelpTab2"));
}

// A missing key and a stored 0 both mean not liked, but they are different states: neither showing
// the recipe nor opening the favourites may create the key.
TEST_F(Book, ANeverLikedRecipeHasNoKeyStartsWithLikeAndIsNotAFavourite) {
    open();
    press("Recipe5");
    EXPECT_EQ(sprite("Like5"), "like");
    EXPECT_FALSE(hasKey("Item5"));
    press("Favourites");
    EXPECT_FALSE(active("Fav5"));
    EXPECT_FALSE(hasKey("Item5"));
}

TEST_F(Book, LikingWritesTwentyAndUnlikingZeroAndTheKeyStays) {
    open();
    press("Recipe3");
    press("Like3");
    EXPECT_EQ(sprite("Like3"), "liked");
    EXPECT_EQ(pref("Item3"), 20);
    // "Being Pressed" is logged for a press in either direction, while "SpriteFirst" and "Unlike"
    // tell which way the button went. That is why its count reaches 2 after the second press.
    EXPECT_EQ(logged("Being Pressed"), 1);
    EXPECT_EQ(logged("SpriteFirst"), 1);
    press("Like3");
    EXPECT_EQ(sprite("Like3"), "like");
    EXPECT_TRUE(hasKey("Item3"));
    EXPECT_EQ(pref("Item3"), 0);
    EXPECT_EQ(logged("Unlike"), 1);
    EXPECT_EQ(logged("Being Pressed"), 2);
}

TEST_F(Book, ALikeShowsOnTheFavouritesPageAndLastsIntoTheNextRun) {
    open();
    press("Recipe12");
    press("Like12");
    press("Favourites");
    EXPECT_TRUE(active("Fav12"));
    EXPECT_FALSE(active("Fav11"));
    EXPECT_EQ(text("Fav12/Label"), "Vegetable Pakora");
    restart();
    open();
    EXPECT_EQ(logged("Huamn"), 0);  // the page is not shown yet
    press("Recipe12");
    EXPECT_EQ(sprite("Like12"), "liked");
    // The line appears only once the liked page is shown, which tells that the stored like is
    // picked up on showing and not while the scene loads.
    EXPECT_EQ(logged("Huamn"), 1);
    press("Favourites");
    press("Fav12");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage12"});
}

TEST_F(Book, OnlyOpeningTheFavouritesPageRefreshesIt) {
    open();
    int refreshes = logged("else Portion of UIManagerFavorite");
    EXPECT_EQ(refreshes, 22);  // once at creation, one line per recipe not liked
    // Writes the like straight into the preferences, past the like button, so the favourites page
    // can learn of it only by reading them again.
    setPref("Item9", 20);
    // Visits recipe 1, recipe 2, the options, the last recipe and the contents: all kinds of page
    // except the favourites. The log count must not move.
    for (int page : {1, 3, 2, 23, 0}) book().RecipeButton(page);
    EXPECT_EQ(logged("else Portion of UIManagerFavorite"), 22);
    EXPECT_FALSE(object("Fav9").activeSelf());
    book().RecipeButton(24);
    // The 22 lines of the creation stay in the log. The refresh adds 21, because recipe 9 now
    // takes the other branch and logs "Value20" instead.
    EXPECT_EQ(logged("else Portion of UIManagerFavorite"), 22 + 21);
    EXPECT_EQ(logged("Value20"), 1);
    EXPECT_TRUE(active("Fav9"));
    frames();
    // The liked ones close up into the first places of the list.
    EXPECT_FLOAT_EQ(object("Fav9").getComponent<RectTransform>()->anchoredPosition.y, 196);
}

TEST_F(Book, TheOptionsPageLiesOverThePageAndLeavingItPutsBothAway) {
    open();
    press("Recipe4");
    press("Options");
    // The options do not replace the page, so two pages are active at once. The names come in list
    // order, options at 2 before recipe 4 at 5, not in the order of opening.
    EXPECT_EQ(shownPages(), (std::vector<std::string>{"OptionsPage", "RecipePage4"}));
    // Taps beside the options go nowhere: the like button under them does not take them.
    press("Like4");
    EXPECT_FALSE(hasKey("Item4"));
    press("Contents");
    EXPECT_EQ(shownPages(), std::vector<std::string>{"ContentsPage"});
    press("Recipe4");
    press("Options");
    // Index 5 is recipe 4, the page under the options. Only the options may be put away here;
    // hiding the covered page after showing the target would leave nothing on screen.
    book().RecipeButton(5);  // back to the page it lay over: that page stays
    EXPECT_EQ(shownPages(), std::vector<std::string>{"RecipePage4"});
    // -1 stands for no covered page. A stale index here would let a later page change put away the
    // wrong page.
    EXPECT_EQ(book().pageUnderOptions(), -1);
}

TEST_F(Book, TheCarouselWrapsBothWays) {
    open();
    press("Options");
    EXPECT_TRUE(active("Picture0"));
    press("PictureLeft");
    EXPECT_TRUE(active("Picture19"));
    EXPECT_FALSE(active("Picture0"));
    // Only the wrap from the first picture to the last logs this. The two presses to the right go
    // from 19 to 0 to 1, and the wrap among them leaves the count at 1.
    EXPECT_EQ(logged("Workig"), 1);
    press("PictureRight");
    press("PictureRight");
    EXPECT_TRUE(active("Picture1"));
    EXPECT_EQ(logged("Workig"), 1);
}

TEST_F(Book, ACarouselOfOnePictureKeepsShowingIt) {
    open();
    Object& one = world().createObject("One");
    // The child has to exist before the slider is added, since the slider is expected to show it
    // as soon as it is created.
    world().createObject("Only", &one);
    auto& slider = one.addComponent<ImagesSlider>();
    EXPECT_TRUE(object("Only").activeSelf());
    // With a single picture the next one is the current one. Showing the new picture and then
    // hiding the old would leave nothing visible, so the order inside the slider matters.
    slider.Right();
    EXPECT_TRUE(object("Only").activeSelf());
    slider.Left();
    EXPECT_TRUE(object("Only").activeSelf());
    EXPECT_EQ(slider.index, 0);
}

TEST_F(Book, TheDrawersSlideInAndOutInHalfASecond) {
    open();
    press("Options");
    auto x = [&](const char* n) { return object(n).getComponent<RectTransform>()->anchoredPosition.x; };
    EXPECT_FLOAT_EQ(x("HelpPanel"), -543);
    EXPECT_FLOAT_EQ(x("SafetyPanel"), 635);
    press("Help", 0);
    seconds(0.25);
    EXPECT_GT(x("HelpPanel"), -543);
    EXPECT_LT(x("HelpPanel"), 0);
    seconds(0.3);
    EXPECT_FLOAT_EQ(x("HelpPanel"), 0);
    press("Safety", 32);
    EXPECT_FLOAT_EQ(x("SafetyPanel"), 0);
    press("SafetyClose", 32);
    EXPECT_FLOAT_EQ(x("SafetyPanel"), 635);
    // The help cards are a small page stack of their own, with the rate link.
    EXPECT_TRUE(active("HelpCard0"));
    press("HelpTab2");
    EXPECT_TRUE(active("HelpCard2"));
    EXPECT_FALSE(active("HelpCard0"));
    press("HelpRate");
    answerGate();
    ASSERT_FALSE(services().urls().opened().empty());
    EXPECT_EQ(services().urls().opened().back(), "https://flathub.org/apps/org.khanakitchen.KhanaKitchen");
    press("HelpClose", 32);
    EXPECT_FLOAT_EQ(x("HelpPanel"), -543);
}

TEST_F(Book, TheIconsShowTheirPairAndFlipWhenPressed) {
    open();
    press("Options");
    EXPECT_EQ(sprite("RateUs/Icon"), "rate");
    EXPECT_EQ(sprite("ShareApp/Icon"), "share");
    EXPECT_EQ(sprite("Save0/Icon"), "save");
    press("RateUs/Icon");
    EXPECT_EQ(sprite("RateUs/Icon"), "rated");
    // The rate button under it asks a grown-up, and while the question is up the icon behind it
    // takes no press.
    ASSERT_TRUE(services().gate().isShowing());
    press("RateUs/Icon");
    EXPECT_EQ(sprite("RateUs/Icon"), "rated");
    EXPECT_FALSE(services().gate().isShowing());  // the tap beside its card turned it away
    press("RateUs/Icon");
    EXPECT_EQ(sprite("RateUs/Icon"), "rate");
}

struct Exit {
    const char* how;
};

// Runs the same journey once for each way out; the parameter names the way.
class BookExits : public BookWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(BookExits, LeadBackToTheSelectionScreen) {
    open();
    press("Recipe6");
    // The parameter is a C string, and comparing it directly would compare pointers instead of
    // text.
    if (std::string(GetParam()) == "key") {
        // The key is held for one frame, so the game sees it go down before it is released.
        backKey(true);
        frames();
        backKey(false);
    } else {
        press("Back");
    }
    frames();
    EXPECT_EQ(world().sceneIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(BackButtonAndKey, BookExits, ::testing::Values("button", "key"));

TEST_F(Book, TheRateButtonOpensTheStorePage) {
    open();
    press("Options");
    press("RateUs");
    answerGate();
    ASSERT_EQ(services().urls().opened().size(), 1u);
    EXPECT_EQ(services().urls().opened()[0], "https://flathub.org/apps/org.khanakitchen.KhanaKitchen");
}

}  // namespace
}  // namespace khana::test
