#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace khana {

class World;

// The exit status when there is no display to open a window on.
inline constexpr int kNoDisplayStatus = 2;

struct WindowOptions {
    bool fullscreen = false;
    bool windowed = false;  // this run in a window, whatever fullscreen the grown-ups chose
    bool mute = false;      // this run silent: no sound device opened
    // Where the window's size and place are kept between runs; empty: not kept.
    std::string placeFile;
    int width = 1280;
    int height = 720;
    std::string screenshotDir;  // where F12 keeps its pictures; empty: the player's pictures folder
    // Called once per frame before the world's frame, for a script played on screen (--demo).
    // Returns false when the script has ended and the window should close.
    std::function<bool()> beforeFrame;
};

// The open game window: one frame of the world a step. The desktop steps it in a loop of its
// own (runWindow); the browser steps it from its frame timer.
class GameWindow {
public:
    // Opens the window as runWindow below does (the world made while the window and its renderer
    // open). Null when it cannot, with the process exit status in `status`.
    static std::unique_ptr<GameWindow> open(const std::function<World*()>& makeWorld, const WindowOptions& options,
                                            int noWorldStatus, int& status);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Takes the window's events, plays one frame of the world on the time since the last step
    // and draws it. False once the window should close (the player quit, the game asked to, or
    // the demo script ended); the window closes when this object goes.
    bool step();
    // Whether the game stands still (the window has no focus or is minimised).
    bool paused() const;

    struct State;

private:
    explicit GameWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

// Opens the game window and runs the world in real time until the player quits.
// Returns the process exit status.
int runWindow(World& world, const WindowOptions& options);

// The same, with the world made (the engine set up, the first scene loaded) on another thread
// while this one opens the window and its renderer: `makeWorld` has the world to itself until it
// returns, and the window touches it only after that. When it returns null (no first scene), the
// window closes again without drawing and this returns `noWorldStatus`.
int runWindow(const std::function<World*()>& makeWorld, const WindowOptions& options, int noWorldStatus);

// Draws the world's current frame with the software renderer into a PNG (headless and window
// alike). Returns false with a logged error when it cannot.
bool writeScreenshot(World& world, const std::string& pngPath);

// Checks that every sprite and sound the manifests and scene files name can be made, and
// whatever else `more` finds in the game's folder (the game's own files, checked by the game);
// prints every problem. Returns the process exit status (0 when all are fine).
int checkAssets(const std::string& sourceDir,
                const std::function<std::vector<std::string>(const std::string& sourceDir)>& more = {});

}  // namespace khana
