#pragma once

#include <string>
#include <vector>

namespace app {

/// Entry point of the `finger` executable: the window build, or the headless runner with --headless.
int runMain(int argc, char** argv);
int run(const std::vector<std::string>& args);

}  // namespace app
