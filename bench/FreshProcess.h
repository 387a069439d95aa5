#pragma once
// Figures for a first run in a fresh process, as a user meets it on opening a project: the
// benchmark program starts itself with "--fresh=<name>" and an argument; the child does the work
// once and prints the seconds it took.
#include <benchmark/benchmark.h>

#include "bench/Goals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fresh {

// The work's seconds when this process was started to do it, else a negative value.
using TRun = double (*)(const std::string& argument);

inline double TimeInFreshProcess(const std::string& name, const std::string& argument)
{
    const std::string option = "--fresh=" + name;
    std::vector<char*> arguments{const_cast<char*>("/proc/self/exe"), const_cast<char*>(option.c_str()),
                                 const_cast<char*>(argument.c_str()), nullptr};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (failed || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the fresh process failed");
    return std::strtod(output.c_str(), nullptr);
}

struct TNamedRun {
    std::string Name;
    TRun Run;
};

// Runs the benchmarks and then checks their goals, or the one fresh run the command line asks for.
inline int Main(int argc, char** argv, const std::vector<TNamedRun>& runs,
                std::vector<goals::TGoalReporter::TCheck> checks = {})
{
    for (const TNamedRun& named : runs)
        if (argc == 3 && std::string(argv[1]) == "--fresh=" + named.Name) {
            std::printf("%.9f\n", named.Run(argv[2]));
            return 0;
        }
    return goals::Run(argc, argv, std::move(checks));
}

inline int Main(int argc, char** argv, const std::string& name, TRun run)
{
    return Main(argc, argv, {{name, run}});
}

}  // namespace fresh
