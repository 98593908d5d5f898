#include "game/online/Notices.hpp"

namespace game {
namespace {

struct NoticesState {
    std::vector<Notices::Notice> recorded;
    Notices::Sink sink;
};

NoticesState& state() {
    static NoticesState s;
    return s;
}

void post(Notices::Notice notice) {
    auto& s = state();
    s.recorded.push_back(notice);
    if (s.sink) s.sink(s.recorded.back());
}

}  // namespace

void Notices::notify(const std::string& text, double seconds) { post({text, seconds, false}); }

void Notices::notifyLoading(const std::string& text) { post({text, 0, true}); }

void Notices::setSink(Sink sink) { state().sink = std::move(sink); }

const std::vector<Notices::Notice>& Notices::recorded() { return state().recorded; }

void Notices::reset() {
    auto& s = state();
    s.recorded.clear();
    s.sink = nullptr;
}

}  // namespace game
