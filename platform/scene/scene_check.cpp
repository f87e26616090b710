/*
 * Puts a whole source folder through the reader's checks and gathers the findings in one report.
 * Build-order entries go first, then the prefabs in the folder by name, so a prefab no scene
 * places is checked too. Both public functions run this same pass; one returns the report, the
 * other prints it with the tallies.
 */
#include "platform/scene/scene_check.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/scene/build_order.hpp"

namespace khana {

namespace fs = std::filesystem;

namespace {
struct Counts {
    int scenes = 0, unbuilt = 0, prefabs = 0;
};

SceneReport checkAll(const std::string& sourceDir, Counts& counts) {
    SceneReport report;
    SceneReader reader(sourceDir);
    std::vector<SceneEntry> entries;
    readBuildOrder(sourceDir, entries, report.errors);
    for (const SceneEntry& e : entries) {
        std::error_code ec;
        // The error_code form of exists() does not throw; an entry with no path or no file counts
        // as unbuilt and adds no error here.
        if (e.file.empty() || !fs::exists(e.file, ec)) {
            ++counts.unbuilt;
            continue;
        }
        ++counts.scenes;
        // The returned build is dropped, as only the report matters here.
        reader.read(e.file, report);
    }
    std::vector<std::string> prefabs;
    std::error_code ec;
    for (auto& f : fs::directory_iterator(fs::path(sourceDir) / "scenes" / "prefabs", ec))
        if (f.path().extension() == ".json") prefabs.push_back(f.path().stem().string());
    // Directory order is unspecified; sorting keeps the output stable between runs.
    std::sort(prefabs.begin(), prefabs.end());
    for (auto& p : prefabs) {
        ++counts.prefabs;
        reader.checkPrefab(p, report);
    }
    // A prefab's own faults show up once for each scene that places it.
    std::vector<std::string> unique;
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
    out << "checked " << counts.scenes << " scene file" << (counts.scenes == 1 ? "" : "s") << " (" << counts.unbuilt
        << " not built yet) and " << counts.prefabs << " prefab" << (counts.prefabs == 1 ? "" : "s") << ": " << report.errors.size()
        << " error" << (report.errors.size() == 1 ? "" : "s") << "\n";
    return report.ok() ? 0 : 1;
}

}  // namespace khana
