#pragma once
// Runs a program as a test sees it run: without a shell, its output and errors caught in files,
// its temporary folder inside the test's own scratch folder.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace khana::test {

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunSetup {
    std::filesystem::path scratch;   // stdout, stderr and the run's TMPDIR (scratch/tmp) go here
    std::filesystem::path cwd;       // where it runs; empty: where the test runs
    std::vector<std::string> env;    // "NAME=value" set for it
    std::vector<std::string> leave;  // prefixes of the test's own variables it does not get (TMPDIR always)
};

inline Outcome runProgram(const std::string& program, const std::vector<std::string>& args, const RunSetup& setup) {
    Outcome o;
    std::filesystem::create_directories(setup.scratch / "tmp");
    std::filesystem::path outFile = setup.scratch / "stdout", errFile = setup.scratch / "stderr";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!setup.cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, setup.cwd.c_str());
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"TMPDIR=" + (setup.scratch / "tmp").string()};
    env.insert(env.end(), setup.env.begin(), setup.env.end());
    for (char** e = environ; *e; ++e) {
        std::string v(*e);
        bool left = v.rfind("TMPDIR=", 0) == 0;
        for (const std::string& prefix : setup.leave) left = left || v.rfind(prefix, 0) == 0;
        if (!left) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return o;
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    o.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    o.out = slurp(outFile);
    o.err = slurp(errFile);
    return o;
}

}  // namespace khana::test
