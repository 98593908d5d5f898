/*
 * Reads and waits in seconds on the monotonic steady clock; its epoch is arbitrary, so compare
 * differences.
 */
#include "app/SteadyClock.hpp"

#include <chrono>
#include <thread>

namespace app {

double SteadyClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace app
