/*
 * Validates the scenes and prefabs under a source directory and gathers their errors in one
 * report. Three passes share one reader and that report: files the build order names, then scene
 * files it leaves out, then prefabs. Both public functions run the same passes; one returns the
 * report, the other prints it and turns it into an exit code.
 */
#include "platform/scene/scene_check.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <filesystem>
#include <system_error>

#include "platform/scene/build_order.hpp"

namespace khana {

namespace fs = std::filesystem;

namespace {
struct Counts {
    int scenes = 0, unbuilt = 0, prefabs = 0, outside = 0;
};

// A scene file by its name: a build index, a dash, a name ("00-demo.json").
bool sceneFileName(const std::string& name) {
    // The shortest match has nine characters: "00-.json" has eight and is refused, as its name
    // part is empty. Testing the size first also keeps the three index reads in range.
    return name.size() > 8 && std::isdigit(static_cast<unsigned char>(name[0])) && std::isdigit(static_cast<unsigned char>(name[1])) &&
           name[2] == '-' && name.ends_with(".json");
}

SceneReport checkAll(const std::string& sourceDir, Counts& counts) {
    SceneReport report;
    SceneReader reader(sourceDir);
    reader.holdToObjectRules(true);
    std::vector<SceneEntry> entries;
    readBuildOrder(sourceDir, entries, report.errors);
    for (const SceneEntry& e : entries) {
        std::error_code ec;
        if (e.file.empty() || !fs::exists(e.file, ec)) {
            // An entry with no file, or whose file is absent, is counted but is not an error.
            ++counts.unbuilt;
            continue;
        }
        ++counts.scenes;
        reader.read(e.file, report);
    }
    // Scene files the build order leaves out (the engine's demo, played with --scene-file)
    // are checked as well.
    std::vector<fs::path> outside;
    // With an error code, a missing directory gives an empty loop instead of an exception.
    std::error_code dirError;
    for (auto& f : fs::directory_iterator(fs::path(sourceDir) / "scenes", dirError)) {
        if (!f.is_regular_file(dirError) || !sceneFileName(f.path().filename().string())) continue;
        bool built = std::any_of(entries.begin(), entries.end(), [&](const SceneEntry& e) {
            std::error_code same;
            // Compares the files themselves, so two spellings of one path still match.
            return !e.file.empty() && fs::equivalent(e.file, f.path(), same);
        });
        if (!built) outside.push_back(f.path());
    }
    // Directory order is unspecified; sorting keeps the report's order stable between runs.
    std::sort(outside.begin(), outside.end());
    for (const fs::path& f : outside) {
        ++counts.scenes;
        // These files count in both totals, so "outside" is a part of the scene number.
        ++counts.outside;
        reader.read(f.string(), report);
    }
    std::vector<std::string> prefabs;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(fs::path(sourceDir) / "scenes" / "prefabs", ec))
        if (f.path().extension() == ".json") prefabs.push_back(f.path().stem().string());
    std::sort(prefabs.begin(), prefabs.end());
    for (auto& p : prefabs) {
        ++counts.prefabs;
        reader.checkPrefab(p, report);
    }
    // A prefab's own faults show up once for each scene that places it.
    std::vector<std::string> unique;
    // The linear search keeps errors in the order they were first found.
    for (auto& e : report.errors)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    report.errors = std::move(unique);
    return report;
}
}  // namespace

SceneReport checkAllScenes(const std::string& sourceDir) {
    Counts counts;
    return checkAll(sourceDir, counts);
}

int checkScenes(const std::string& sourceDir, std::ostream& out) {
    Counts counts;
    SceneReport report = checkAll(sourceDir, counts);
    for (auto& e : report.errors) out << e << "\n";
    // One scene, none unbuilt or outside, and two prefabs print "checked 1 scene file (0 not built
    // yet) and 2 prefabs: 0 errors".
    out << "checked " << counts.scenes << " scene file" << (counts.scenes == 1 ? "" : "s") << " (" << counts.unbuilt << " not built yet"
        << (counts.outside ? ", " + std::to_string(counts.outside) + " outside the build order" : std::string()) << ") and " << counts.prefabs << " prefab" << (counts.prefabs == 1 ? "" : "s") << ": " << report.errors.size()
        << " error" << (report.errors.size() == 1 ? "" : "s") << "\n";
    return report.ok() ? 0 : 1;
}

}  // namespace khana
