// The step table of toolkit/steps/README.md is what scene writers read: every word defined in
// toolkit/steps/words/ has its row there, and the table names no word that is not defined.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "toolkit/steps/Step.hpp"

namespace khana::test {
namespace {

// The words of the README's step table, each with the text of its defaults column.
std::map<std::string, std::string> readmeWords() {
    std::ifstream in(KHANA_SOURCE_DIR "/toolkit/steps/README.md");
    std::map<std::string, std::string> out;
    bool inSteps = false;
    const std::regex word(R"(\{"(\w+)\"|`(\w+)`)");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inSteps = line == "## Steps";
        if (!inSteps || line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
        if (cells.size() < 3) continue;
        for (std::sregex_iterator m(cells[0].begin(), cells[0].end(), word), end; m != end; ++m)
            out[(*m)[1].matched ? (*m)[1].str() : (*m)[2].str()] = cells[2];
    }
    return out;
}

TEST(StepWords, TheReadmeTableListsEveryDefinedWordAndNoOther) {
    std::map<std::string, std::string> readme = readmeWords();
    std::set<std::string> defined, listed;
    for (const WordInfo* w : stepWords()) defined.insert(w->key);
    for (auto& [key, defaults] : readme) listed.insert(key);
    EXPECT_EQ(listed, defined);
}

TEST(StepWords, TheReadmeSaysWhichTweensNeedATime) {
    std::map<std::string, std::string> readme = readmeWords();
    for (const WordInfo* w : stepWords()) {
        if (!w->tween || !readme.contains(w->key)) continue;
        bool saysRequired = readme[w->key].find("`time` required") != std::string::npos;
        EXPECT_EQ(saysRequired, w->tween->timeRequired) << w->key;
    }
}

TEST(StepWords, EveryWordHasItsOwnKey) {
    std::set<std::string> keys;
    for (const WordInfo* w : stepWords()) EXPECT_TRUE(keys.insert(w->key).second) << w->key;
}

}  // namespace
}  // namespace khana::test
