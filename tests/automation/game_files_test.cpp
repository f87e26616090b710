// Where the program finds the game's files: KHANA_GAME_DIR, its build folder, or its prefix.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/automation/data_dir.hpp"
#include "platform/automation/game_files.hpp"

using namespace khana;
namespace fs = std::filesystem;

namespace {

// tmp comes first because the other paths are built from it in declaration order; destroyed last,
// it takes the whole tree with it after each test.
struct GameFilesLookup : ::testing::Test {
    TempDir tmp;
    fs::path base{tmp.path()};
    fs::path build = base / "build", source = base / "source", prefix = base / "prefix";
    fs::path installed = prefix / "share" / "khana-kitchen";

    // Lays out the two files that make a folder pass as the game's here, a build order and a
    // sprite list; their content is only a bare JSON array and object.
    static void makeGame(const fs::path& root) {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "assets");
        std::ofstream(root / "scenes" / "build-order.json") << "[]";
        std::ofstream(root / "assets" / "sprites.json") << "{}";
    }

    // Only folders are made for the program: no khana file exists in build or prefix/bin, as the
    // lookup goes by the path it is given.
    void SetUp() override {
        fs::create_directories(build);
        fs::create_directories(prefix / "bin");
        makeGame(source);
        makeGame(installed);
    }

    // The last clue is relative to the program's folder: from prefix/bin, ../share/khana-kitchen
    // leads to prefix/share/khana-kitchen, the same folder as installed.
    GameFilesClues clues(const fs::path& program, const std::string& variable = "") const {
        return {program.string(), variable, build.string(), source.string(), (build / "assets").string(), "../share/khana-kitchen"};
    }
};

TEST_F(GameFilesLookup, ProgramInItsBuildFolderUsesTheBuildsSourceAndGeneratedFolders) {
    GameFiles found;
    std::string error;
    ASSERT_TRUE(findGameFiles(clues(build / "khana"), found, error)) << error;
    EXPECT_EQ(found.root, source.string());
    EXPECT_EQ(found.generated, (build / "assets").string());
    EXPECT_EQ(found.foundBy, "the build folder");
}

TEST_F(GameFilesLookup, InstalledProgramUsesTheFilesBesideItsPrefixWithTheSoundsAmongTheAssets) {
    GameFiles found;
    std::string error;
    ASSERT_TRUE(findGameFiles(clues(prefix / "bin" / "khana"), found, error)) << error;
    // Compared with the canonical path, since the found root has its .. and any symbolic links
    // resolved.
    EXPECT_EQ(found.root, fs::canonical(installed).string());
    EXPECT_EQ(found.generated, "");
    EXPECT_EQ(found.foundBy, "the install prefix");
}

TEST_F(GameFilesLookup, InstalledProgramNeverFallsBackOnTheSourceTree) {
    // The source tree stays complete and its path is still among the clues, so the failure shows
    // that an installed program does not use it.
    fs::remove_all(installed);
    GameFiles found;
    std::string error;
    EXPECT_FALSE(findGameFiles(clues(prefix / "bin" / "khana"), found, error));
    EXPECT_NE(error.find((prefix / "share" / "khana-kitchen").string()), std::string::npos) << error;
    EXPECT_EQ(found.root, "");
}

TEST_F(GameFilesLookup, KhanaGameDirWinsOverTheBuildFolderAndThePrefix) {
    fs::path other = base / "other";
    makeGame(other);
    for (const fs::path& program : {build / "khana", prefix / "bin" / "khana"}) {
        GameFiles found;
        std::string error;
        ASSERT_TRUE(findGameFiles(clues(program, other.string()), found, error)) << error;
        EXPECT_EQ(found.root, fs::canonical(other).string());
        // Empty even for the program in build: a root chosen by the variable is not paired with
        // the build's generated assets.
        EXPECT_EQ(found.generated, "");
        EXPECT_EQ(found.foundBy, "KHANA_GAME_DIR");
    }
}

TEST_F(GameFilesLookup, KhanaGameDirIsRefusedWhenRelativeOrWithoutTheGamesFiles) {
    struct Row {
        std::string value;
        std::string says;
    } rows[] = {
        {"share/khana-kitchen", "must be an absolute folder"},
        {(base / "missing").string(), "no game files in"},
        {base.string(), "no game files in"},
    };
    // The program lies in the build folder, where the lookup would succeed without the variable,
    // so a bad value is an error and is not passed over. base is refused although it exists,
    // because the scenes and assets folders are one level down, in source.
    for (auto& row : rows) {
        GameFiles found;
        std::string error;
        EXPECT_FALSE(findGameFiles(clues(build / "khana", row.value), found, error)) << row.value;
        EXPECT_NE(error.find(row.says), std::string::npos) << row.value << ": " << error;
        EXPECT_NE(error.find("KHANA_GAME_DIR"), std::string::npos) << error;
    }
}

TEST_F(GameFilesLookup, ProgramOfUnknownPlaceAsksForKhanaGameDir) {
    GameFiles found;
    std::string error;
    EXPECT_FALSE(findGameFiles(clues(""), found, error));
    EXPECT_NE(error.find("KHANA_GAME_DIR"), std::string::npos) << error;
}

TEST_F(GameFilesLookup, ThisProcessKnowsItsProgramAndThisBuildsFolders) {
    GameFilesClues c = gameFilesCluesOfThisProcess();
    EXPECT_TRUE(fs::is_regular_file(c.program)) << c.program;
    EXPECT_TRUE(fs::is_regular_file(fs::path(c.sourceDir) / "scenes" / "build-order.json")) << c.sourceDir;
    // Relative, so that the installed files are found from wherever the program's folder lies.
    EXPECT_TRUE(fs::path(c.installedFromProgram).is_relative()) << c.installedFromProgram;
    EXPECT_EQ(fs::path(c.installedFromProgram).filename(), "khana-kitchen");
}

}  // namespace
