#include "app/Runner.hpp"

#include <charconv>
#include <cstdio>

namespace app {

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args);
}

int run(const std::vector<std::string>& args) {
    long frames = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& a = args[i];
        if (a == "--headless" || a == "--windowed") continue;
        if (a == "--frames" && i + 1 < args.size()) {
            const auto& v = args[++i];
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
            if (ec != std::errc() || p != v.data() + v.size() || frames < 0) {
                std::fprintf(stderr, "finger: bad value for --frames: %s\n", v.c_str());
                return 2;
            }
            continue;
        }
        std::fprintf(stderr, "finger: unknown option: %s\n", a.c_str());
        return 2;
    }
    return 0;
}

}  // namespace app
