// Draws an SVG as a square PNG of the given side, the way the game draws its art (SDL2_image),
// for the desktop's icon sizes.
//   khana_icon_png IN.svg OUT.png SIDE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: khana_icon_png IN.svg OUT.png SIDE\n");
        return 2;
    }
    int side = std::atoi(argv[3]);
    if (side < 16 || side > 1024) {
        std::fprintf(stderr, "khana_icon_png: SIDE must be 16..1024 pixels, not %s\n", argv[3]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "khana_icon_png: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, side, side);
    SDL_RWclose(in);
    if (!picture || picture->w != side || picture->h != side) {
        std::fprintf(stderr, "khana_icon_png: %s does not draw as a %d px square: %s\n", argv[1], side,
                     picture ? "it is not square" : IMG_GetError());
        return 1;
    }
    int rc = IMG_SavePNG(picture, argv[2]);
    if (rc != 0) std::fprintf(stderr, "khana_icon_png: cannot write %s: %s\n", argv[2], IMG_GetError());
    SDL_FreeSurface(picture);
    return rc == 0 ? 0 : 1;
}
