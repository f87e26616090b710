#include "platform/automation/game_files.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace khana {

namespace fs = std::filesystem;

namespace {

// The two files without which nothing starts; the rest is checked where it is read.
bool holdsGameFiles(const fs::path& root) {
    std::error_code ec;
    return fs::is_regular_file(root / "scenes" / "build-order.json", ec) && fs::is_regular_file(root / "assets" / "sprites.json", ec);
}

bool refuse(std::string& error, const std::string& why) {
    error = why;
    return false;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

// A folder found, links resolved, so that "inside the game's folder" checks compare like with like.
bool useFolder(const fs::path& root, const std::string& generated, const std::string& foundBy, GameFiles& out,
               std::string& error) {
    std::error_code ec;
    fs::path real = fs::canonical(root, ec);
    if (ec || !holdsGameFiles(real))
        return refuse(error, "no game files in " + root.lexically_normal().string() + " (found by " + foundBy +
                                 "): it needs scenes/build-order.json and assets/sprites.json");
    out = {real.string(), generated, foundBy};
    return true;
}

}  // namespace

bool findGameFiles(const GameFilesClues& clues, GameFiles& out, std::string& error) {
    if (!clues.variable.empty()) {
        fs::path dir(clues.variable);
        // A relative folder would mean something else in every working directory.
        if (!dir.is_absolute()) return refuse(error, std::string(kGameFilesVariable) + " must be an absolute folder, not " + clues.variable);
        return useFolder(dir, "", kGameFilesVariable, out, error);
    }
    fs::path program(clues.program);
    if (program.empty())
        return refuse(error, std::string("cannot tell where the program is; set ") + kGameFilesVariable + " to the folder of the game's files");
    if (sameFolder(program.parent_path(), clues.buildFolder)) {
        // Exactly the folders the build was configured with, as every test run uses them.
        if (!holdsGameFiles(clues.sourceDir))
            return refuse(error, "no game files in the source tree " + clues.sourceDir + " of this build");
        out = {clues.sourceDir, clues.generatedDir, "the build folder"};
        return true;
    }
    return useFolder(program.parent_path() / clues.installedFromProgram, "", "the install prefix", out, error);
}

GameFilesClues gameFilesCluesOfThisProcess() {
    GameFilesClues c;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) c.program = self.string();
    const char* variable = std::getenv(kGameFilesVariable);
    if (variable) c.variable = variable;
    c.buildFolder = KHANA_BUILD_PROGRAM_DIR;
    c.sourceDir = KHANA_BUILD_SOURCE_DIR;
    c.generatedDir = KHANA_BUILD_GENERATED_DIR;
    c.installedFromProgram = KHANA_INSTALLED_FROM_PROGRAM;
    return c;
}

}  // namespace khana
