// The real scenes with one of their lists cut short: the class (or its table of steps) reads
// that list by fixed index, so the scene must fail at load, naming the object, the class, the
// field and both lengths, instead of faulting at the tap that reaches the missing entry.
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_reader.hpp"
#include "tests/shell/shell_world.hpp"

namespace khana::test {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::HasSubstr;
using json = nlohmann::json;

struct CutList {
    const char* file;   // in scenes/
    const char* type;   // the class holding the list
    const char* field;
    std::size_t keep;   // entries left
    const char* error;  // part of the load error expected
};

const CutList kCuts[] = {
    {"01-selection.json", "SelectionScene", "Items", 5,
     "scenes/01-selection.json: SelectionScene: SelectionScene.Items: holds 5 entries, needs at least 6"},
    {"01-selection.json", "SelectionScene", "Loadscenssss", 2, "SelectionScene.Loadscenssss: holds 2 entries, needs at least 3"},
    {"19-final.json", "FinalScene", "JuiceSpritess", 6, "FinalScene.JuiceSpritess: holds 6 entries, needs at least 7"},
    {"21-eating.json", "Eating", "items", 5, "Eating.items: holds 5 entries, needs at least 6"},
    {"18-dates.json", "BasketCol", "Dates", 13, "Basket: BasketCol.Dates: holds 13 entries, needs at least 14"},
    {"17-fruit-mixing.json", "FruitsShake", "Btns", 1, "FruitsShake.Btns: holds 1 entry, needs at least 2"},
    {"02-biryani-pot.json", "BowlCol", "SaltPSt", 1,
     "pot: BowlCol.accepts: row \"Salt\" steps[6] (hop) reads SaltPSt[1] of \"pot\", whose BowlCol.SaltPSt holds 1 entry"},
    {"02-biryani-pot.json", "BowlCol", "PSTS", 3, "reads PSTS[3] of \"pot\", whose BowlCol.PSTS holds 3 entries"},
    {"09-fries-cutting.json", "CutterCol", "Friess", 0, "(clone) reads Friess[0] of \"Cutter\", whose CutterCol.Friess holds 0 entries"},
    {"16-fruit-cutting.json", "FruitCutting", "KNIFES", 1, "(sprite) reads KNIFES[1]"},
};

void PrintTo(const CutList& c, std::ostream* os) { *os << c.file << " " << c.type << "." << c.field; }

// Cuts the list of every component of that class in the scene to its first `keep` entries.
int cut(json& j, const CutList& c) {
    int found = 0;
    if (j.is_object()) {
        if (j.value("type", "") == c.type && j.contains(c.field)) {
            json& list = j[c.field];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(c.keep, list.size())), list.end());
            ++found;
        }
        for (auto& [key, value] : j.items()) found += cut(value, c);
    } else if (j.is_array()) {
        for (auto& value : j) found += cut(value, c);
    }
    return found;
}

class SceneLists : public ShellWorld, public ::testing::WithParamInterface<CutList> {};

TEST_P(SceneLists, ARealSceneWithAListCutShortFailsAtLoadNamingIt) {
    const CutList& c = GetParam();
    std::string path = std::string(KHANA_SOURCE_DIR "/scenes/") + c.file;
    std::ifstream in(path);
    json scene = json::parse(in);
    ASSERT_EQ(cut(scene, c), 1) << "no " << c.type << "." << c.field << " in " << c.file;
    SceneReader reader(KHANA_SOURCE_DIR);
    SceneReport report;
    EXPECT_FALSE(reader.readText(scene.dump(), path, report));
    EXPECT_THAT(report.errors, Contains(HasSubstr(c.error)));
    EXPECT_THAT(report.errors, Each(HasSubstr(std::string(".") + c.field)));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneLists, ::testing::ValuesIn(kCuts), [](const auto& info) {
    return std::string(info.param.type) + "_" + info.param.field;
});

}  // namespace
}  // namespace khana::test
