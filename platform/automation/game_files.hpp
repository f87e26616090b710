#pragma once
#include <string>

namespace khana {

// The environment variable that names the game's files for a layout of one's own: an absolute
// folder laid out like an installed share/khana-kitchen (scenes/, assets/ with the sounds in
// assets/sounds/).
inline constexpr const char* kGameFilesVariable = "KHANA_GAME_DIR";

// Where the game's own files are: the folder holding scenes/ and assets/, and the folder whose
// sounds/ holds the sounds made at build time (empty when they sit in the first's assets/sounds/).
struct GameFiles {
    std::string root;
    std::string generated;
    std::string foundBy;  // for messages: "KHANA_GAME_DIR", "the build folder", "the install prefix"
};

// What the lookup goes by, so that it can be tried without moving the program.
struct GameFilesClues {
    std::string program;                 // the running program's file, links resolved; empty when unknown
    std::string variable;                // the value of KHANA_GAME_DIR; empty when unset
    std::string buildFolder;             // where this build puts the program
    std::string sourceDir, generatedDir; // this build's source tree and its generated assets
    std::string installedFromProgram;    // from the program's folder to the installed files
};

// KHANA_GAME_DIR when it is set, or else this build's own folders when the program is the one in
// its build folder, or else the files installed beside the program (its prefix's
// share/khana-kitchen). Only the first that applies is tried: an installed game never falls
// back on a source tree. False, with the reason and the folder tried, when that folder does not
// hold the game's files or KHANA_GAME_DIR is not an absolute path.
bool findGameFiles(const GameFilesClues& clues, GameFiles& out, std::string& error);

// The clues of this process: /proc/self/exe, the environment and this build's configuration.
GameFilesClues gameFilesCluesOfThisProcess();

}  // namespace khana
