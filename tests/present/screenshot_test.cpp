// The headless `screenshot` and the window's F12 give the same picture of the same state.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/automation/engine_setup.hpp"
#include "platform/present/desktop_share.hpp"
#include "platform/present/screenshot.hpp"
#include "platform/services/services.hpp"
#include "platform/present/window.hpp"
#include "platform/render/sprite_mask.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "present_fixture.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// A still scene with the project's own art: a background, a masked pot layer, an emoji, a
// turned arrow, a text and a half-filled bar.
struct StillScene {
    World world;
    StillScene() {
        Object& cam = world.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.addComponent<Camera>();
        // Positions are local to the parent. The renderer is returned so that the caller can go on
        // to tint, scale or mask it.
        auto sprite = [&](const char* name, const char* sprite, Vec2 at, int order, Object* parent = nullptr) -> SpriteRenderer& {
            Object& o = world.createObject(name, parent);
            o.localPosition = {at.x, at.y, 0};
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite.name = sprite;
            r.sortingOrder = order;
            return r;
        };
        sprite("Background", "bg_kitchen", {0, 0}, -10);
        Object& pot = world.createObject("Pot");
        pot.localPosition = {0, -1.2f, 0};
        pot.localRotation = 10;
        // The mask is a child of the pot, as the soup and the front are, so the pot's 10 degree
        // turn carries the three together.
        world.createObject("Mask", &pot).addComponent<SpriteMask>().sprite.name = "mask_pot";
        SpriteRenderer& soup = sprite("Soup", "mask_ellipse", {0, -0.3f}, 2, &pot);
        soup.object().localScale = {2.4f, 1.6f, 1};
        soup.color = {0.95f, 0.55f, 0.15f, 1};
        // 1 shows the soup only inside the mask. Its order 2 puts it under the pot's front at 3.
        soup.maskInteraction = 1;
        sprite("Front", "pot_front", {0, 0}, 3, &pot);
        sprite("Tomato", "demo_tomato", {-3, 1}, 5);
        sprite("Next", "next", {3.9f, -2}, 5).object().localRotation = -15;

        Object& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        Object& title = world.createObject("Title", &canvas);
        auto& rt = title.addComponent<RectTransform>();
        rt.anchor = {0.5f, 1};
        rt.anchoredPosition = {0, -60};
        rt.size = {800, 100};
        auto& text = title.addComponent<UIText>();
        text.text = "Make the soup!";
        text.fontSize = 64;
        Object& bar = world.createObject("Bar1", &canvas);
        auto& brt = bar.addComponent<RectTransform>();
        brt.anchoredPosition = {0, 200};
        brt.size = {400, 40};
        auto& fill = bar.addComponent<UIImage>();
        fill.sprite.name = "bar_fill";
        fill.fillMethod = 1;
        fill.fillAmount = 0.5f;
    }
};

struct Picture {
    SurfacePtr surface;
    // An empty path, or a file that cannot be loaded, leaves surface null, so callers check it
    // before use.
    explicit Picture(const std::string& png) : surface(png.empty() ? nullptr : IMG_Load(png.c_str())) {}
};

// Compares colour and alpha exactly, with no tolerance. On false, why tells the reason; on true it
// is left as it was.
bool samePixels(SDL_Surface* a, SDL_Surface* b, std::string& why) {
    // A loaded PNG and a rendered surface may store their pixels differently; bringing both to one
    // 32-bit format lets whole pixels be compared as numbers.
    SurfacePtr ca(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0)), cb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0));
    // Must come before the loop, which uses the first picture's width and height to index both.
    if (ca->w != cb->w || ca->h != cb->h) {
        why = "sizes differ";
        return false;
    }
    for (int y = 0; y < ca->h; ++y) {
        auto* ra = reinterpret_cast<Uint32*>(static_cast<Uint8*>(ca->pixels) + y * ca->pitch);
        auto* rb = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cb->pixels) + y * cb->pitch);
        for (int x = 0; x < ca->w; ++x)
            if (ra[x] != rb[x]) {
                why = "first difference at " + std::to_string(x) + ", " + std::to_string(y);
                return false;
            }
    }
    return true;
}

// Looks in dir itself, not in folders below it, and throws if dir does not exist. The order of the
// result is unspecified, so callers that need one must sort.
std::vector<std::string> pngsIn(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") out.push_back(e.path().string());
    return out;
}

struct ScreenshotTest : ::testing::Test {
    // SDL reads these variables when it starts its video and audio, so they have to be set before
    // a test opens a window. The last argument, 1, replaces a value already in the environment.
    void SetUp() override {
        // No display and no sound card needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// F12 in the window, on a home of its own: each press keeps a new file in ~/Pictures (no
// XDG_PICTURES_DIR, no user-dirs.dirs), and what it keeps is the headless screenshot's picture.
TEST_F(ScreenshotTest, WindowF12KeepsANewFileInThePicturesFolderAtEveryPressWithTheHeadlessPicture) {
    StillScene scene;
    TempDir dir;
    std::string headless = dir.path() + "/headless.png";
    // The picture to compare with is made before the window runs, from the same world.
    ASSERT_TRUE(writeScreenshot(scene.world, headless));

    struct Env {
        std::string name;
        std::optional<std::string> was;
    };
    // The optional tells a variable that was unset from one that was empty, so that each can be
    // put back just as it was. The value is copied because getenv's pointer may not survive a
    // later setenv.
    std::vector<Env> saved;
    for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    const std::string home = dir.path() + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    // A config folder set outside this home could hold a user-dirs.dirs naming some other pictures
    // folder.
    unsetenv("XDG_CONFIG_HOME");

    WindowOptions options;  // no --screenshots: the player's pictures folder
    int frames = 0;
    options.beforeFrame = [&] {
        // The count goes up once a call, whichever comparison matches, so F12 is pressed on calls
        // 3, 4 and 5. Calls 1 to 7 return true and the eighth ends the run, which leaves frames
        // after the last press for it to be handled.
        if (++frames == 3 || frames == 4 || frames == 5) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.sym = SDLK_F12;
            // SDL copies the event into its queue, so a local one will do.
            SDL_PushEvent(&key);
        }
        return frames < 8;
    };
    int status = runWindow(scene.world, options);
    // Put back before the first assertion on the run: a failing ASSERT returns from the test at
    // once and would leave later tests with a HOME that has been deleted.
    for (const Env& e : saved) {
        if (e.was)
            setenv(e.name.c_str(), e.was->c_str(), 1);
        else
            unsetenv(e.name.c_str());
    }
    ASSERT_EQ(status, 0);
    EXPECT_EQ(frames, 8);
    auto shots = pngsIn(home + "/Pictures");
    // The presses come on successive frames, so file names that differed only by the second would
    // overwrite one another and give fewer than three.
    ASSERT_EQ(shots.size(), 3u);
    // std::unique drops only neighbouring repeats, hence the sort.
    std::sort(shots.begin(), shots.end());
    EXPECT_EQ(std::unique(shots.begin(), shots.end()), shots.end());
    for (const std::string& shot : shots) {
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(std::filesystem::path(shot).filename().string().rfind("khana-", 0), 0u) << shot;
        Picture fromWindow(shot), fromHeadless(headless);
        ASSERT_TRUE(fromWindow.surface && fromHeadless.surface) << IMG_GetError();
        EXPECT_EQ(fromWindow.surface->w, 1280);
        EXPECT_EQ(fromWindow.surface->h, 720);
        std::string why;
        EXPECT_TRUE(samePixels(fromWindow.surface.get(), fromHeadless.surface.get(), why)) << shot << ": " << why;
    }
}

TEST_F(ScreenshotTest, TheSameStateGivesTheSamePictureEveryTime) {
    // Two scenes built separately, so the pictures must agree without sharing any objects.
    StillScene a, b;
    // The copy belongs to this test, so later calls to renderScreenshot cannot alter it. The
    // pointers that function returns are not freed here.
    SurfacePtr first(SDL_DuplicateSurface(renderScreenshot(a.world)));
    SDL_Surface* second = renderScreenshot(b.world);
    ASSERT_TRUE(first && second);
    std::string why;
    EXPECT_TRUE(samePixels(first.get(), second, why)) << why;
    // ...and a different state a different one.
    a.world.find("Tomato")->localPosition.x = 0;
    // Only the tomato has moved, from x = -3 to 0, and the comparison is with the same scene's
    // earlier picture.
    EXPECT_FALSE(samePixels(renderScreenshot(a.world), first.get(), why));
}

TEST_F(ScreenshotTest, TheCloseButtonQuitsTheGame) {
    StillScene scene;
    WindowOptions options;
    int frames = 0;
    options.beforeFrame = [&] {
        if (++frames == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        // The limit of 100 only keeps the test from running on for ever if the quit event is
        // ignored. The count of 2 checked below shows that no further frame was begun after it.
        return frames < 100;
    };
    EXPECT_EQ(runWindow(scene.world, options), 0);
    EXPECT_TRUE(scene.world.quitRequested());
    EXPECT_EQ(frames, 2);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsAnErrorNotACrash) {
    StillScene scene;
    LogCapture log;
    EXPECT_FALSE(writeScreenshot(scene.world, "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.saw("/no/such/folder/shot.png"));
}

}  // namespace

namespace {

// The still scene in a world set up as the game's, with its services (the notice and flash).
struct ServedScene : StillScene {
    // Declared before game, so the world is destroyed before the folder it was given for its data.
    TempDir data;
    std::unique_ptr<World> game;
    ServedScene() {
        EngineOptions o;
        o.sourceDir = KHANA_SOURCE_DIR;
        o.dataDir = data.path();
        o.seed = 1;
        game = makeWorld(o);
        // StillScene's constructor has already filled world by now. The list of roots is copied
        // first, so the loop does not depend on the world's own list staying unchanged.
        for (Object* root : std::vector<Object*>(world.roots())) game->clone(*root);
    }
    // Steps of a fixed 1/60 second, so no real time passes. The 2 and then 20 frames below come to
    // 22 / 60, about 0.37 seconds.
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0 / 60);
    }
};

}  // namespace

TEST_F(ScreenshotTest, F12ShowsItsNoticeAndFlashOnScreenButNeitherIsInTheNextScreenshot) {
    ServedScene scene;
    TempDir pictures;
    std::filesystem::path first = saveScreenshot(*scene.game, pictures.path());
    ASSERT_FALSE(first.empty());
    Services& services = *scene.game->system<Services>();
    ASSERT_NE(services.share().notice(), nullptr);
    ASSERT_NE(services.share().flash(), nullptr);
    scene.frames(2);
    EXPECT_NE(services.share().flash(), nullptr);
    scene.frames(20);
    EXPECT_EQ(services.share().flash(), nullptr);  // a short flash
    // Taken while the first screenshot's notice should still be up. renderScreenshot is expected
    // to include it, while saveScreenshot leaves it out, which is why the two saved files must
    // match each other but not this picture.
    SurfacePtr onScreen(SDL_DuplicateSurface(renderScreenshot(*scene.game)));
    // Setting KHANA_KEEP_PICTURE to a path saves this picture there, to be looked at by eye.
    if (const char* keep = std::getenv("KHANA_KEEP_PICTURE")) IMG_SavePNG(onScreen.get(), keep);
    Picture kept(first.string());
    std::string why;
    EXPECT_FALSE(samePixels(onScreen.get(), kept.surface.get(), why)) << "the notice and flash are not drawn";
    std::filesystem::path second = saveScreenshot(*scene.game, pictures.path());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second, first);
    Picture again(second.string());
    EXPECT_TRUE(samePixels(again.surface.get(), kept.surface.get(), why)) << why;
}
