// Every press a scene file of the game holds says how it is hinted: where the child acts on
// something that has no Hint (neither what to do nor an aside saying why not), --check-scenes
// fails with one line naming the file, the object and the part that waits for the child.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_world.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/scene_check.hpp"
#include "platform/scene/scene_reader.hpp"

using namespace khana;

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "khana-hints-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        dir_ = mkdtemp(buf.data());
        fs::create_directories(fs::path(dir_) / "scenes" / "prefabs");
        write("build-order.json", R"([ { "index": 0, "name": "", "file": "00-a.json" } ])");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string write(const std::string& rel, const std::string& text) const {
        auto path = fs::path(dir_) / "scenes" / rel;
        std::ofstream(path) << text;
        return path.string();
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

constexpr const char* kNoHint =
    ": the child acts on it here, but it has no Hint (give it {\"type\": \"Hint\"} saying what to do, or one with an \"aside\" "
    "saying why it is never hinted)";

// A bowl to drag (a prefab the scene places) and a button inside a panel.
constexpr const char* kBowl = R"({ "object": { "name": "Bowl", "components": [
    { "type": "BoxCollider" }, { "type": "Rigidbody", "isKinematic": true }, { "type": "Drag" } ] } })";

struct Case {
    const char* what;
    const char* scene;         // scenes/00-a.json
    const char* outsideScene;  // scenes/05-extra.json, which the build order leaves out; "" for none
    std::vector<std::string> errors;
};

const Case kCases[] = {
    {"a drag without a hint", R"({ "objects": [ { "name": "pot" },
        { "name": "Bowl", "components": [ { "type": "BoxCollider" }, { "type": "Drag" } ] } ] })", "",
     {std::string("scenes/00-a.json: Bowl: Drag") + kNoHint}},
    {"a button inside a panel without a hint", R"({ "objects": [ { "name": "Panel", "children": [
        { "name": "Go", "components": [ { "type": "ActionButton" } ] } ] } ] })", "",
     {std::string("scenes/00-a.json: Panel/Go: ActionButton") + kNoHint}},
    {"a UI button without a hint", R"({ "objects": [ { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Ok", "components": [ { "type": "RectTransform" }, { "type": "UIButton" } ] } ] } ] })", "",
     {std::string("scenes/00-a.json: UI/Ok: UIButton") + kNoHint}},
    {"a placed prefab's drag left without a hint", R"({ "objects": [ { "prefab": "bowl", "name": "Rice" } ] })", "",
     {std::string("scenes/prefabs/bowl.json: Rice: Drag") + kNoHint}},
    {"a scene outside the build order", R"({ "objects": [] })",
     R"({ "objects": [ { "name": "tomato", "components": [ { "type": "BoxCollider" }, { "type": "DemoDrag" } ] } ] })",
     {std::string("scenes/05-extra.json: tomato: DemoDrag") + kNoHint}},
    {"a drag with its hint", R"({ "objects": [ { "name": "pot" },
        { "name": "Bowl", "components": [ { "type": "Hint", "to": ["pot"] }, { "type": "BoxCollider" }, { "type": "Drag" } ] } ] })",
     "", {}},
    {"a button set aside with a reason", R"({ "objects": [
        { "name": "Settings", "components": [ { "type": "Hint", "aside": "a grown-up's button" }, { "type": "ActionButton" } ] } ] })",
     "", {}},
    {"a placed prefab given its hint by the scene", R"({ "objects": [
        { "prefab": "bowl", "name": "Rice", "components": [ { "type": "Hint", "to": ["pot"] } ] }, { "name": "pot" } ] })", "", {}},
    {"a picture nobody presses", R"({ "objects": [ { "name": "Back", "components": [ { "type": "SpriteRenderer" } ] } ] })", "", {}},
};

class HintCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerGame();
        Log::setQuiet(true);
    }
};

TEST_F(HintCheck, APressWithoutAHintFailsTheSceneCheckWithOneLineNamingTheFileTheObjectAndThePart) {
    for (const Case& c : kCases) {
        Folder src;
        src.write("prefabs/bowl.json", kBowl);
        std::string scene = src.write("00-a.json", c.scene);
        if (*c.outsideScene) src.write("05-extra.json", c.outsideScene);
        std::ostringstream out;
        int status = checkScenes(src.dir(), out);
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);)
            if (!l.starts_with("checked ")) lines.push_back(l);
        EXPECT_EQ(lines, c.errors) << c.what;
        EXPECT_EQ(status, c.errors.empty() ? 0 : 1) << c.what;

        // In play the scene still loads (the hand just has nothing to show there): the rule
        // is the check's, so a test's own scene needs no hints.
        SceneReport report;
        EXPECT_TRUE(static_cast<bool>(SceneReader(src.dir()).read(scene, report))) << c.what;
        EXPECT_TRUE(report.errors.empty()) << c.what;
    }
}

}  // namespace
