/*
 * Checks what the advertising service keeps and shows when there are no ads to serve. Consent is
 * written to a file in the data folder and must survive a restart, whereas initialisation must
 * not. The tests restart the services to read that file back, including when it holds rubbish or
 * has been replaced by a FIFO. The rest confirm that asking for an interstitial does nothing and
 * that debug lines reach the screen.
 */
#include <sys/stat.h>

#include "tests/services/services_fixture.hpp"

using namespace khana;
using namespace khana::testing;

namespace {

using AdsTest = ServicesTest;

TEST_F(AdsTest, TheConsentRecordOutlivesARestartInItsOwnFile) {
    EXPECT_FALSE(services->ads().hasConsent());
    services->ads().setConsent(true);
    EXPECT_TRUE(fs::exists(data / "ads-consent"));
    restart();
    EXPECT_TRUE(services->ads().hasConsent());
    EXPECT_FALSE(services->ads().isInitialised());  // each run initialises again
    services->ads().setConsent(false);
    restart();
    EXPECT_FALSE(services->ads().hasConsent());

    // An unreadable record counts as no consent and raises no warning.
    std::ofstream(data / "ads-consent") << "\x01garbage";
    restart();
    EXPECT_FALSE(services->ads().hasConsent());
    EXPECT_TRUE(warnings.empty());
}

// A FIFO waits for a writer that never comes; start-up must not wait with it.
TEST_F(AdsTest, AFifoInPlaceOfARecordIsIgnoredAndStartUpGoesOn) {
    fs::create_directories(data);
    for (const char* record : {"ads-consent", "rate-prompt"}) {
        // mkfifo fails if the name is already taken, so any earlier record is removed first.
        fs::remove(data / record);
        ASSERT_EQ(mkfifo((data / record).c_str(), 0600), 0) << record;
    }
    restart();
    EXPECT_FALSE(services->ads().hasConsent());
}

TEST_F(AdsTest, ThereIsNeverAnInterstitialToShow) {
    auto& ads = services->ads();
    bool closed = false;
    ads.onInterstitialClosed = [&](const std::string&) { closed = true; };
    ads.setConsent(true);
    ads.initialise();
    EXPECT_TRUE(ads.isInitialised());
    EXPECT_FALSE(ads.interstitialAvailable());
    EXPECT_FALSE(ads.showInterstitial());
    // A second's worth of frames gives a late close callback the chance to show itself.
    frames(60);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(services->desktop().commands().empty());
}

TEST_F(AdsTest, DebugTextShowsItsLastLinesOnScreenAcrossScenes) {
    auto& ads = services->ads();
    for (int i = 1; i <= 8; ++i) ads.writeDebugText("line " + std::to_string(i));
    ASSERT_EQ(ads.debugText().size(), Advertising::kDebugLines);
    EXPECT_EQ(ads.debugText().front(), "line 3");
    Object* layer = world->findAny("AdsDebugText");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->dontDestroyOnLoad);
    std::string shown = textOf(child(layer, "Text"));
    EXPECT_EQ(shown.substr(0, 6), "line 3");
    EXPECT_EQ(shown.substr(shown.size() - 6), "line 8");
}

}  // namespace
