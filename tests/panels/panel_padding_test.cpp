// Every text of a panel keeps the panels' one padding inside its paper, as drawn, in English,
// Hindi and Urdu: the grown-ups' settings, starting again, the exit dialog, the grown-ups'
// question and the notices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game_world.hpp"
#include "platform/automation/engine_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input_system.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/painter.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/texture_cache.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "platform/ui/panel.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "shell/GrownUps.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 1280, kH = 720;

// The game as it starts in one language, drawn by a software renderer of the game view's size.
struct PanelsIn {
    fs::path data;
    std::unique_ptr<World> world;
    const AssetManifest& manifest = AssetManifest::ofThisBuild();
    std::unique_ptr<FontLibrary> fonts;
    SurfacePtr surface;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
    std::unique_ptr<Painter> painter;

    explicit PanelsIn(Language language) {
        static std::atomic<int> n{0};
        data = fs::path(::testing::TempDir()) / ("panels-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        EngineOptions o;
        o.sourceDir = KHANA_SOURCE_DIR;
        o.dataDir = data.string();
        o.seed = 5;
        o.language = language;
        world = makeGameWorld(o);
        world->system<Preferences>()->setInt("Con", 1);  // past the consent, as a returning player
        fonts = std::make_unique<FontLibrary>(manifest.fonts());
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer = SDL_CreateSoftwareRenderer(surface.get());
        cache = std::make_unique<TextureCache>(renderer, manifest, *fonts);
        painter = std::make_unique<Painter>(*cache);
    }
    ~PanelsIn() {
        painter.reset();
        cache.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        world.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world->frame(1.0 / 60);
    }
    Object& object(const std::string& name) {
        Object* o = world->findAny(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // Every text drawn inside a panel card that comes closer than the padding to the card's
    // paper, one line each; `seen` counts the panel texts drawn.
    std::vector<std::string> tooClose(int& seen) {
        painter->paint(*world, SDL_Rect{0, 0, kW, kH});
        std::vector<std::string> out;
        for (const Painter::DrawnText& d : painter->drawnTexts()) {
            const Object& o = d.text->object();
            const Object* card = panelCardOf(o, manifest);
            if (!card) continue;
            ++seen;
            std::optional<UiRect> room = panelTextRoom(o, manifest);
            const float slack = 0.5f;  // rounding of pixels
            bool inside = d.at.x + slack >= room->x && d.at.y + slack >= room->y && d.at.x + d.at.w <= room->x + room->w + slack &&
                          d.at.y + d.at.h <= room->y + room->h + slack;
            // The layout itself keeps the padding too: the text's own box lies in the room, so
            // nothing had to be cut to fit.
            UiRect box = screenRect(o);
            bool laidOut = box.x + slack >= room->x && box.y + slack >= room->y && box.x + box.w <= room->x + room->w + slack &&
                           box.y + box.h <= room->y + room->h + slack;
            if (inside && laidOut && d.at.w > 0 && d.at.h > 0) continue;
            std::ostringstream line;
            if (!laidOut) line << "(its box " << box.x << "," << box.y << " " << box.w << "x" << box.h << " is not) ";
            line << o.path() << " \"" << d.text->shown() << "\" drawn at " << d.at.x << "," << d.at.y << " " << d.at.w << "x" << d.at.h
                 << ", the room in " << card->path() << " is " << room->x << "," << room->y << " " << room->w << "x" << room->h;
            out.push_back(line.str());
        }
        return out;
    }
};

struct PanelPadding : ::testing::TestWithParam<Language> {
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::setQuiet(true);
        ASSERT_TRUE(startSdlLibraries());
    }
};

// Checks the panels up now and returns how many of their texts were drawn.
void expectPadded(PanelsIn& game, const std::string& which) {
    int seen = 0;
    std::vector<std::string> close = game.tooClose(seen);
    EXPECT_GT(seen, 0) << which << ": no panel text drawn";
    std::string all;
    for (const std::string& l : close) all += "\n  " + l;
    EXPECT_TRUE(close.empty()) << which << ": texts closer than " << kPanelPadding << " px to their panel's edges:" << all;
}

TEST_P(PanelPadding, EveryPanelTextKeepsThePaddingInsideItsPaper) {
    PanelsIn game(GetParam());
    ASSERT_TRUE(game.world->loadSceneNow(0));
    game.frames(30);

    grownups::openSettings(*game.world);
    game.frames(2);
    expectPadded(game, "the settings");
    game.object("StartAgain").getComponent<UIButton>()->click();
    game.frames(2);
    ASSERT_NE(game.world->find(grownups::kConfirm), nullptr);
    expectPadded(game, "start again");
    game.object("StartAgainNo").getComponent<UIButton>()->click();
    grownups::closeSettings(*game.world);
    game.frames(2);

    Services& services = *game.world->system<Services>();
    services.gate().ask("settings", [] {});
    game.frames(2);
    expectPadded(game, "the grown-ups' question");
    services.gate().cancel();
    game.frames(30);

    // The exit dialog: the back key on the main menu, grown to its full size.
    auto* input = game.world->system<InputSystem>();
    input->setBackKey(true);
    game.frames(1);
    input->setBackKey(false);
    game.frames(90);
    ASSERT_NEAR(game.object("DialougeBox").localScale.x, 1, 1e-3);
    expectPadded(game, "the exit dialog");
    game.object("DialougeBox").localScale = {0, 0, 1};
    game.frames(2);

    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0};
    services.share().keepScreenshot(png, game.data / "pictures", "khana-20270103-171500");
    game.frames(20);
    expectPadded(game, "the screenshot's notice");
    std::ofstream(game.data / "taken") << "a file where the folder should be";
    services.share().keepScreenshot(png, game.data / "taken", "shot");
    game.frames(2);
    expectPadded(game, "the notice that nothing was saved");

    // A text shared from a window: the notice headed by the share's subject.
    game.world->headless = false;
    services.share().setClipboard = [](const std::string&) { return true; };
    services.share().shareText(Share::TextShare{"Khana Kitchen: a cooking game", "Come and cook with me!", "Share"});
    game.world->headless = true;
    game.frames(2);
    ASSERT_NE(services.share().notice(), nullptr);
    expectPadded(game, "the notice of a shared text");
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelPadding, ::testing::Values(Language::English, Language::Hindi, Language::Urdu),
                         [](const auto& info) { return std::string(khana::info(info.param).code); });

}  // namespace
