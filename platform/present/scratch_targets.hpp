#pragma once
#include <array>

struct SDL_Renderer;
struct SDL_Texture;

namespace khana {

// Two scratch textures of one size that the painter clips masked sprites in: made when a
// masked run needs them, grown when one needs more, let go of once a frame goes by without one.
class ScratchTargets {
public:
    using Set = std::array<SDL_Texture*, 2>;

    explicit ScratchTargets(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScratchTargets() { release(); }
    ScratchTargets(const ScratchTargets&) = delete;
    ScratchTargets& operator=(const ScratchTargets&) = delete;

    // Two targets of at least w x h pixels (see width() and height()), or nullptr when the
    // renderer cannot make them.
    const Set* atLeast(int w, int h);
    const Set& textures() const { return textures_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // Counts them as used this frame without drawing into them (their pictures are still wanted).
    void keep() { used_ = true; }
    // Once per drawn frame: lets go of them when the frame did not use them.
    void endFrame();
    void release();
    long long pixels() const { return 2LL * w_ * h_; }

private:
    SDL_Renderer* renderer_;
    Set textures_{};
    int w_ = 0, h_ = 0;
    bool used_ = false;
};

}  // namespace khana
