/*
 * Turns the world's current frame or a packaged sprite into PNG bytes in memory and passes them
 * on. Both ways end in the same encoder, which writes through a small SDL stream into a byte
 * vector. A screenshot then goes to the world's share service, or straight to a new file when the
 * world has no services. Sprites go the other way round: connectDesktopSharing hands the share a
 * callback, and the share asks for a picture by name when it needs one.
 */
#include "platform/present/desktop_share.hpp"

#include <SDL.h>

#include <ctime>
#include <memory>

#include "platform/core/fault.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/media_libraries.hpp"
#include "platform/present/screenshot.hpp"
#include "platform/present/sdl_libraries.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/services/record_file.hpp"
#include "platform/services/services.hpp"

namespace khana {

namespace {

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* vectorWriter(std::vector<std::uint8_t>& out) {
    // The stream keeps just a pointer to the vector, so the vector must outlive it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size()); };
    // Bytes can only be appended: seeking fails and reading yields nothing, so this suits a writer
    // that goes from front to back.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        // SDL counts in items of size bytes, so size * count bytes are stored but count is
        // returned; any smaller number would be taken as a failed write.
        bytes->insert(bytes->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// The picture as PNG bytes; empty when it cannot be encoded.
std::vector<std::uint8_t> encodePng(SDL_Surface* picture) {
    const ImageCalls* image = imageLibrary();
    if (!image) return {};
    std::vector<std::uint8_t> png;
    SDL_RWops* rw = vectorWriter(png);
    // The 1 has SavePNG_RW close the stream, which frees it; closing it here too would free it
    // twice.
    if (!rw || image->SavePNG_RW(picture, rw, 1) != 0) return {};
    return png;
}

}  // namespace

std::string screenshotStem() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp has 21 characters and its closing zero, which fits. It is exact to the second, so
    // two pictures within one second share a stem and the file writer must tell them apart.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "khana-%Y%m%d-%H%M%S", &local);
    return stamp;
}

std::filesystem::path saveScreenshot(World& world, const std::filesystem::path& folder) {
    std::filesystem::path dir = folder.empty() ? defaultPicturesDir() : folder;
    Services* services = world.system<Services>();
    // The last screenshot's notice and flash are not part of this one.
    if (services) services->share().clearNotice();
    SDL_Surface* picture = renderScreenshot(world);
    std::vector<std::uint8_t> png = picture ? encodePng(picture) : std::vector<std::uint8_t>{};
    // Covers both failures, no picture and no encoding; picture then decides which library's error
    // is logged.
    if (png.empty()) {
        Log::error(std::string("screenshot: the picture cannot be made: ") + (picture ? IMG_GetError() : SDL_GetError()));
        return {};
    }
    if (services) return services->share().keepScreenshot(png, dir, screenshotStem());
    // This reason stands when there is no folder, as writeNewFile is then not called.
    std::string problem = "no pictures folder";
    std::filesystem::path file = dir.empty() ? std::filesystem::path{} : writeNewFile(dir, screenshotStem(), ".png", png.data(), png.size(), problem);
    if (file.empty())
        Log::error("screenshot: not saved: " + problem);
    else
        Log::info("screenshot: " + file.string());
    return file;
}

std::vector<std::uint8_t> encodeSpritePng(const std::string& name) {
    if (!startSdlLibraries()) throw SceneFault("the picture \"" + name + "\" cannot be drawn: SDL does not start");
    const AssetManifest& manifest = AssetManifest::ofThisBuild();
    const SpriteDef* def = manifest.sprite(name);
    if (!def) throw SceneFault(manifest.whyNoSprite(name));
    // Built from the manifest at the first call and kept, so later sprites reuse the opened fonts.
    static std::unique_ptr<FontLibrary> fonts;  // the emoji font opens once per process
    if (!fonts) fonts = std::make_unique<FontLibrary>(manifest.fonts());
    SpriteRaster raster = rasterizeSprite(*def, manifest, *fonts, manifest.pixelsPerUnit());
    if (!raster.problem.empty()) throw SceneFault("the picture \"" + name + "\" cannot be drawn: " + raster.problem);
    std::vector<std::uint8_t> png = encodePng(raster.surface.get());
    if (png.empty()) throw SceneFault("the picture \"" + name + "\" cannot be encoded: " + IMG_GetError());
    return png;
}

void connectDesktopSharing(World& world) {
    auto* services = world.system<Services>();
    if (!services) return;
    services->share().encodePicture = encodeSpritePng;
    // SDL returns 0 for success, which becomes true here.
    services->share().setClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
}

}  // namespace khana
