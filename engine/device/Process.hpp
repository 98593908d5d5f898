#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Child processes started from an argument vector (posix_spawnp, never a shell).
class Process final {
  public:
    /// What a finished child gave: its exit status (-1 when killed) and standard output.
    struct Result {
        int exitCode = -1;
        std::string output;
    };

    /// Starts a program and does not wait for it (the child is reaped in the background).
    static bool spawnDetached(const std::vector<std::string>& argv);
    /// Runs a program to its end and captures its standard output; none when it could not be started.
    static std::optional<Result> run(const std::vector<std::string>& argv);
    /// Whether a program of that name is found on PATH.
    static bool onPath(const std::string& program);
};

}  // namespace eng
