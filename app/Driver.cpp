/*
 * Writes the pictures and dumps asked for, at given frames or at the end. beginFrame has to come
 * before the frame's work, because the log and the output matching both take their number from it.
 * A failed write marks the run as failed for good but does not stop it.
 */
#include "app/Driver.hpp"

#include "app/StateDump.hpp"

namespace app {

void Driver::beginFrame(long n) {
    frame_ = n;
    log_.setFrame(n);
}

void Driver::frameOutputs(double time) {
    for (const auto& shot : options_.shots)
        if (shot.frame == frame_) writeShot(shot.path);
    for (const auto& dump : options_.dumps)
        if (dump.frame == frame_) writeDump(dump.path, time);
}

void Driver::endOutputs(double time) {
    if (options_.screenshot) writeShot(*options_.screenshot);
    if (options_.state) writeDump(*options_.state, time);
}

bool Driver::quit() const {
    try {
        // A host that throws here counts as not quitting, so the loop carries on.
        return host_.quitRequested();
    } catch (const std::exception& e) {
        eng::log::debug(e.what());
        return false;
    }
}

// A picture that cannot be written fails the run as a dump does (a missing folder, a full disk).
void Driver::writeShot(const std::string& path) {
    try {
        host_.screenshot(path);
    } catch (const std::exception& e) {
        eng::log::engine(std::string("finger: cannot write the screenshot ") + path + " (" + e.what() + ")");
        failed_ = true;
    }
}

void Driver::writeDump(const std::string& path, double time) {
    Json dump;
    try {
        dump = buildDump(frame_, time, host_.dumps(), log_.lines());
    } catch (const std::exception& e) {
        eng::log::debug(e.what());
        // With the default provider the file still carries frame, time and log when a host field
        // throws.
        dump = buildDump(frame_, time, DumpProvider(), log_.lines());
    }
    if (!writeJsonFile(path, dump)) {
        eng::log::engine("finger: cannot write the state dump " + path);
        failed_ = true;
    }
}

}  // namespace app
