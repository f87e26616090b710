#pragma once
#include <string>
#include <vector>

namespace khana {

// The texts the scene files cannot show the check as they are drawn, because the game fills
// them in or builds them: the recipe book's pages and lists (filled from the recipe files),
// the panels the code builds (the grown-ups' settings in each of their states, the
// start-again question, the gate, the rate prompt, the cross-promotion, the share notices),
// and the panels of the scene files in the room their texts are kept in (the exit dialog).
// Each is built in a world of each language as the game builds it, and every text that does
// not fit the box it is given at the game's size, even shrunk, is a problem naming the
// language, the message and the scene file or the panel.
std::vector<std::string> builtTextProblems(const std::string& gameDir);

}  // namespace khana
