// `khana --check-assets`: every manifest entry can be made, every name a scene uses exists.
#include <iostream>
#include <string>
#include <vector>

#include "platform/present/asset_check.hpp"
#include "platform/present/font_library.hpp"
#include "platform/present/sprite_raster.hpp"
#include "platform/present/window.hpp"
#include "platform/render/asset_manifest.hpp"
#include "platform/render/sound_length.hpp"
#include "platform/scene/scene_check.hpp"

namespace khana {

// Collects instead of stopping at the first failure, so one run shows the problems of fonts,
// sprites, sounds and scenes together. The list starts as a copy of the manifest's own errors.
std::vector<std::string> assetProblems(const AssetManifest& manifest, const SceneReport& scenes) {
    std::vector<std::string> problems = manifest.errors();
    FontLibrary fonts(manifest.fonts());
    // Opening is the test: the returned pointers are ignored, and a failure is recorded in
    // fonts.problems(), which is why both calls come before that list is read.
    fonts.ui(48);
    fonts.emoji();
    for (auto& p : fonts.problems()) problems.push_back("assets/fonts.json: " + p);

    for (auto& [name, def] : manifest.sprites()) {
        // Draws the sprite for real and discards the picture; a non-empty problem is the sign of
        // failure.
        SpriteRaster r = rasterizeSprite(def, manifest, fonts, manifest.pixelsPerUnit());
        if (!r.problem.empty()) problems.push_back(def.file + ": sprite \"" + name + "\": " + r.problem);
    }
    for (auto& [name, def] : manifest.sounds()) {
        std::string path = manifest.soundPath(def), why;
        // An empty path means that the file was found in no sound directory. The message mentions
        // the generated directory only when one is set. A file that was found must still have a
        // readable length, or soundFileLength leaves the reason in why.
        if (path.empty())
            problems.push_back("assets/sounds.json: sound \"" + name + "\": its file " + def.file +
                               (manifest.dirs().generated.empty() ? " is not in assets/sounds"
                                                                  : " is neither in " + manifest.dirs().generated + "/sounds nor in assets/sounds"));
        else if (!soundFileLength(path, why))
            problems.push_back("assets/sounds.json: sound \"" + name + "\": " + why);
    }
    for (auto& [file, names] : scenes.assets) {
        for (auto& s : names.sprites)
            if (!manifest.sprite(s)) problems.push_back(file + " uses sprite \"" + s + "\": " + manifest.whyNoSprite(s));
        for (auto& s : names.sounds)
            if (!manifest.sound(s)) problems.push_back(file + " uses sound \"" + s + "\": " + manifest.whyNoSound(s));
    }
    return problems;
}

// Returns 0 when the problem list is empty and 1 otherwise, fit for a process exit code. Errors in
// the scene files themselves are printed as a note but do not change the result.
int checkAssets(const std::string& sourceDir,
                const std::function<std::vector<std::string>(const std::string& sourceDir)>& more) {
    AssetManifest manifest(AssetDirs::forSource(sourceDir));
    SceneReport scenes = checkAllScenes(sourceDir);
    std::vector<std::string> problems = assetProblems(manifest, scenes);
    // The extra check is optional; calling an empty std::function would throw.
    if (more)
        for (auto& p : more(sourceDir)) problems.push_back(std::move(p));
    for (auto& p : problems) std::cout << p << "\n";
    if (!scenes.ok())
        std::cout << "note: the scene files have " << scenes.errors.size()
                  << " errors of their own (khana --check-scenes lists them); names in the broken parts were not seen\n";
    std::cout << "assets: " << manifest.sprites().size() << " sprites, " << manifest.sounds().size() << " sounds, "
              << scenes.assets.size() << " scene files checked: "
              << (problems.empty() ? "all fine" : std::to_string(problems.size()) + " problems") << "\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace khana
