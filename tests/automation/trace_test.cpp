/*
 * Drives a small world through the happenings a trace reports and compares the lines that come
 * out. The recorder hands each event to its sink; the fixture's sink formats it with traceLine and
 * appends it to a list, while the last test swaps in a sink that writes to a file. A sink has to
 * be in place before the happening it should catch.
 */
#include <fstream>

#include "platform/automation/trace.hpp"
#include "platform/core/log.hpp"
#include "platform/services/services.hpp"
#include "platform/store/preferences.hpp"
#include "tests/automation/script_world.hpp"

using namespace khana;
using namespace khana::test;

namespace {

// The quotes in the message make the trace line show its escaping.
struct LogOnTap : Component {
    void onPointerDown() override { Log::info("tapped \"Pot\""); }
};

}  // namespace

struct Trace : ScriptWorld {
    Preferences& prefs = world.addSystem<Preferences>(data.path());
    Services& services = world.addSystem<Services>(world, ServicesOptions{data.path(), KHANA_SOURCE_DIR, data.path() + "/cache", "", 7u});
    automation::Recorder tracer{world};
    std::vector<std::string> lines;

    void SetUp() override {
        tracer.sink = [this](const automation::Event& e) { lines.push_back(automation::traceLine(e)); };
    }
    // Searches the written lines, not the events, so it relies on JSON without spaces. Quotes
    // inside a text are escaped, so a logged text cannot pass for the event field.
    std::vector<std::string> linesOf(const std::string& kind) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find("\"event\":\"" + kind + "\"") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(Trace, EveryKindOfEventIsOneJsonLine) {
    world.sceneLoader = [](const std::string&, std::string&) -> SceneBuild { return [](World&) {}; };
    ASSERT_TRUE(world.loadSceneFileNow("tests/demo.json", "Demo"));
    makeCamera();  // the load replaced the fixture's
    Object& pot = box("Pot", {0, 0});
    pot.addComponent<LogOnTap>();
    box("Quit", {2, 0}).addComponent<QuitOnTap>();
    // One step of 1/60 s moves the stamps from frame 0 to frame 1, t 0.016667; the tap on the pot
    // then logs in frame 2, at 2/60 = 0.033333.
    world.frame(1.0 / 60);
    prefs.setInt("Con", 1);
    tracer.soundStarted("Click");
    EXPECT_TRUE(services.urls().open("https://example.org/"));
    // A refused address leaves a log line and no url event.
    EXPECT_FALSE(services.urls().open("javascript:alert(1)"));
    EXPECT_TRUE(services.share().shareText("Try this game"));
    tracer.shared("picture", "path", "/tmp/shared img.png");
    // One fault gives two lines, the log first and then the fault.
    world.reportFault("Pot.pour on \"Pot\": no sound \"pour\"");
    EXPECT_EQ(play("tap \"Pot\"\ntap \"Quit\"").status, 0);

    std::vector<std::string> want = {
        R"({"frame":0,"t":0.0,"event":"scene","index":-1,"name":"Demo"})",
        R"({"frame":1,"t":0.016667,"event":"pref","key":"Con","value":1})",
        R"({"frame":1,"t":0.016667,"event":"sound","object":"Click"})",
        R"({"frame":1,"t":0.016667,"event":"url","url":"https://example.org/"})",
        R"({"frame":1,"t":0.016667,"event":"log","text":"refused to open \"javascript:alert(1)\": \"javascript:\" addresses are not opened"})",
        R"({"frame":1,"t":0.016667,"event":"share","kind":"text","text":"Try this game"})",
        R"({"frame":1,"t":0.016667,"event":"share","kind":"picture","path":"/tmp/shared img.png"})",
        R"({"frame":1,"t":0.016667,"event":"log","text":"Pot.pour on \"Pot\": no sound \"pour\""})",
        R"({"frame":1,"t":0.016667,"event":"fault","text":"Pot.pour on \"Pot\": no sound \"pour\""})",
        R"({"frame":2,"t":0.033333,"event":"log","text":"tapped \"Pot\""})",
        R"({"frame":2,"t":0.033333,"event":"commit","values":{"Con":1}})",
        R"({"frame":4,"t":0.066667,"event":"quit"})",
    };
    EXPECT_EQ(lines, want);
}

TEST_F(Trace, LinesStayValidJsonWhateverTheTextHolds) {
    // Neither byte is valid UTF-8, and each becomes its own U+FFFD, the three bytes EF BF BD. The
    // newline survives parsing but is escaped in the line, which keeps one event on one line.
    Log::info(std::string("bad \xff\xfe bytes\n and a newline"));
    auto logs = linesOf("log");
    ASSERT_EQ(logs.size(), 1u);
    auto parsed = nlohmann::json::parse(logs[0]);
    EXPECT_EQ(parsed["text"], "bad \xEF\xBF\xBD\xEF\xBF\xBD bytes\n and a newline");
    EXPECT_EQ(logs[0].find('\n'), std::string::npos);
}

TEST_F(Trace, TheTraceFileGetsOneLinePerEvent) {
    std::string path = data.path() + "/trace.jsonl";
    {
        // The inner block ends the file object's life before the path is opened for reading.
        automation::TraceFile file(path);
        ASSERT_TRUE(file.ok());
        tracer.sink = [&](const automation::Event& e) { file.write(e); };
        tracer.soundStarted("Click");
        world.frame(1.0 / 60);
        tracer.soundStarted("Pour");
        // The lambda holds a reference to file, so it must be dropped before file goes out of
        // scope.
        tracer.sink = nullptr;
    }
    std::ifstream in(path);
    std::string a, b, rest;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, R"({"frame":0,"t":0.0,"event":"sound","object":"Click"})");
    EXPECT_EQ(b, R"({"frame":1,"t":0.016667,"event":"sound","object":"Pour"})");
    EXPECT_FALSE(std::getline(in, rest));
}
