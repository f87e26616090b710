// The window's icon is the desktop's icon, drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/present/sdl_libraries.hpp"
#include "platform/present/window_icon.hpp"

using namespace khana;

TEST(WindowIcon, IsTheDesktopsIconDrawnAtTheSizeAsked) {
    ASSERT_TRUE(startSdlLibraries());
    EXPECT_NE(windowIconSvg().find("<svg"), std::string_view::npos);
    SurfacePtr icon = windowIcon(64);
    ASSERT_TRUE(icon) << SDL_GetError();
    EXPECT_EQ(icon->w, 64);
    EXPECT_EQ(icon->h, 64);
    // Its middle is drawn (the sunburst and the letter), its outer corner is clear.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(icon.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(argb);
    auto alpha = [&](int x, int y) { return static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24; };
    EXPECT_EQ(alpha(32, 32), 255u);
    EXPECT_EQ(alpha(0, 0), 0u);
}
