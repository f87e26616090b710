#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/registration.hpp"
#include "platform/scene/scene_reader.hpp"
#include "tests/scene/fixture_classes.hpp"

namespace khana::test {

inline const std::string kDataDir = KHANA_SOURCE_DIR "/tests/scene/data";

// A source folder of its own for a test: scenes/ and scenes/prefabs/ written from strings.
class TempSource {
public:
    TempSource() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "khana-scene-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        dir_ = mkdtemp(buf.data());
        std::filesystem::create_directories(std::filesystem::path(dir_) / "scenes" / "prefabs");
    }
    ~TempSource() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempSource(const TempSource&) = delete;
    TempSource& operator=(const TempSource&) = delete;

    // Writes scenes/REL; returns its absolute path.
    std::string write(const std::string& rel, const std::string& text) const {
        auto path = std::filesystem::path(dir_) / "scenes" / rel;
        std::ofstream(path) << text;
        return path.string();
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Registers the engine and fixture classes once and keeps error lines off the test output.
class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture::registerFixtureClasses();
        registerRenderClasses();
        Log::setQuiet(true);
    }
};

}  // namespace khana::test
