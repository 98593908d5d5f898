#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Host.hpp"
#include "app/RunOptions.hpp"

namespace app {

/// Makes the game host for a run; the default makes a NullHost.
using HostFactory = std::function<std::unique_ptr<Host>(const RunOptions&)>;

/// The host factory used by run(args) and runMain: a NullHost until the game host is wired here.
HostFactory defaultHostFactory();

/// Entry point of the `finger` executable: the window build, or the headless runner with --headless.
int runMain(int argc, char** argv);
/// Parses the arguments (after the program name) and runs: 0 at the end, 2 for a bad option or script,
/// 1 when an output could not be written.
int run(const std::vector<std::string>& args);
int run(const std::vector<std::string>& args, const HostFactory& makeHost);

}  // namespace app
