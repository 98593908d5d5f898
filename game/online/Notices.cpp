/*
 * Records notices in one shared list and then dispatches them to the listeners of posted(), so a
 * listener that reads recorded() finds the new notice already there.
 */
#include "game/online/Notices.hpp"

namespace game {
namespace {

struct NoticesState {
    std::vector<Notices::Notice> recorded;
    eng::Signal<const Notices::Notice&> posted;
};

NoticesState& state() {
    static NoticesState s;
    return s;
}

void post(Notices::Notice notice) {
    auto& s = state();
    s.recorded.push_back(notice);
    // Sends the parameter, not the stored element: a listener that posts again may make the vector
    // reallocate.
    s.posted.dispatch(notice);
}

}  // namespace

void Notices::notify(const std::string& text, double seconds) {
    post({text, seconds, false});
}

void Notices::notifyLoading(const std::string& text) {
    post({text, 0, true});
}

eng::Signal<const Notices::Notice&>& Notices::posted() {
    return state().posted;
}

const std::vector<Notices::Notice>& Notices::recorded() {
    return state().recorded;
}

void Notices::reset() {
    auto& s = state();
    s.recorded.clear();
    s.posted.removeAll();
}

}  // namespace game
