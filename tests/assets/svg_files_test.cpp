// Every SVG of ours loads through SDL2_image (its nanosvg rasteriser is what the game uses),
// draws something, and keeps to the part of SVG that nanosvg really draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/assets/asset_paths.hpp"

namespace khana::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> svgFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(assetsDir() + "/svg"))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Share of pixels that are not fully transparent.
double coverage(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    long seen = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) seen += row[4 * x + 3] > 0;
    }
    const double share = double(seen) / double(rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

TEST(SvgFiles, EachLoadsAndDrawsSomething) {
    const auto files = svgFiles();
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        SDL_RWops* rw = SDL_RWFromFile(f.c_str(), "rb");
        ASSERT_NE(rw, nullptr);
        SDL_Surface* img = IMG_Load_RW(rw, 1);
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_GE(img->w, 8);
        EXPECT_GE(img->h, 8);
        EXPECT_GT(coverage(img), 0.05) << "almost nothing is drawn";
        SDL_FreeSurface(img);
    }
}

// The opening tag that starts at `at`, up to its '>'.
std::string tagAt(const std::string& text, size_t at) {
    const size_t close = text.find('>', at);
    return text.substr(at, close == std::string::npos ? std::string::npos : close - at + 1);
}

// The value of attribute `name` in `tag`, or "" when it has none.
std::string attribute(const std::string& tag, const std::string& name) {
    const size_t at = tag.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 3;
    return tag.substr(from, tag.find('"', from) - from);
}

TEST(SvgFiles, KeepToWhatTheRasteriserDraws) {
    // nanosvg silently skips these, so a picture that uses them looks fine elsewhere and wrong
    // in the game.
    const char* unsupported[] = {"<text", "<use", "<symbol", "<filter", "<clipPath", "<mask", "<pattern",
                                 "<image", "<style", " class=", " style=", " filter="};
    for (const fs::path& f : svgFiles()) {
        SCOPED_TRACE(f.filename().string());
        const std::string text = readText(f);
        for (const char* u : unsupported) EXPECT_EQ(text.find(u), std::string::npos) << "uses " << u;
        // nanosvg reads bounding-box gradient ends only as percentages: x2="1" is one pixel.
        for (const char* kind : {"<linearGradient", "<radialGradient"}) {
            for (size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1)) {
                const std::string tag = tagAt(text, at);
                if (attribute(tag, "gradientUnits") == "userSpaceOnUse") continue;
                for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
                    const std::string v = attribute(tag, a);
                    EXPECT_TRUE(v.empty() || v.back() == '%') << tag << ": " << a << " without a percentage";
                }
            }
        }
        // Width and height give its size when it is drawn without one.
        const std::string root = tagAt(text, text.find("<svg"));
        EXPECT_FALSE(attribute(root, "width").empty()) << "no width";
        EXPECT_FALSE(attribute(root, "height").empty()) << "no height";
    }
}

}  // namespace
}  // namespace khana::test
