/*
 * Turns command-line arguments into an exit code. Parsing, script loading and the cross-check run
 * inside one try block before a host is made, so a UsageError ends the run with 2 and nothing
 * started. After that the headless flag picks the runner, whose result is returned.
 */
#include "app/Runner.hpp"

#include <cstdio>

#include "app/FrameDriver.hpp"
#include "app/GameHost.hpp"
#include "app/GameplayRun.hpp"
#include "app/InputScript.hpp"
#include "app/UsageError.hpp"
#include "engine/core/Log.hpp"

namespace app {

HostFactory defaultHostFactory() {
    return [](const RunOptions&) { return std::make_unique<GameHost>(); };
}

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args);
}

int run(const std::vector<std::string>& args) {
    return run(args, defaultHostFactory());
}

int run(const std::vector<std::string>& args, const HostFactory& makeHost) {
    RunOptions options;
    std::vector<ScriptEvent> events;
    try {
        options = parseOptions(args);
        if (options.input) events = loadScript(*options.input);
        gameplay::checkRun(options, events);
    } catch (const UsageError& e) {
        eng::log::engine(std::string("finger: ") + e.what());
        return 2;
    }
    // Comes after the checks, so a UsageError raised there wins over --help.
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    auto host = makeHost(options);
    // The window runner takes no events: --input belongs to headless runs.
    return options.headless ? runHeadless(options, *host, events) : runWindow(options, *host);
}

}  // namespace app
