/*
 * Flattens a level's queued bursts into rows of plain values that can be compared or printed. The
 * constructor does all the work in one pass over the timeline, telling class entries from function
 * entries and numbering the waves as it meets them; the other methods only format the finished
 * rows. Each row shares ownership of its wave, so the wave outlives its timeline entry.
 */
#include "game/levels/TimelineView.hpp"

#include <algorithm>
#include <cstdio>

#include "game/Thing.hpp"
#include "game/levels/Level.hpp"
#include "game/levels/Wave.hpp"

namespace game {

namespace {

std::string number(double v) {
    // Six significant digits hide rounding noise from subtracted times: 0.30000000000000004 prints
    // as 0.3. Even with a sign and an exponent the text fits easily in 32 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

}  // namespace

TimelineView::TimelineView(const Level& level) {
    std::vector<const Wave*> waves;  // in the order first met
    // Gives a wave the same number each time it is met: entries with waves A, B, A get 1, 2, 1.
    // Waves are compared by address, so two with equal awards stay distinct.
    const auto numberOf = [&waves](const Wave* wave) {
        if (!wave) return 0;
        auto it = std::find(waves.begin(), waves.end(), wave);
        if (it == waves.end()) it = waves.insert(waves.end(), wave);
        return static_cast<int>(it - waves.begin()) + 1;
    };
    for (const auto& burst : level.mainTimeline_) {
        auto& rows = bursts_.emplace_back();
        for (const auto& scheduled : burst) {
            const auto& entry = scheduled.entry;
            Row row{.delay = scheduled.delay, .at = scheduled.seconds, .xRatio = entry.xRatio, .y = entry.y};
            // The class is tested first, so an entry that had both a class and an action would be
            // shown as a class entry.
            if (entry.cls) {
                // As the entry decides when it fires: a prop or anything of Survival holds nothing.
                row.what = entry.cls.name();
                row.makesClass = true;
                row.holdsBurst = !level.isInfinityRun() && !Thing::isPropClass(entry.cls);
                row.wave = entry.wave;
            } else if (entry.action) {
                const auto& about = entry.action.about();
                row.what = about.label;
                row.holdsBurst = about.holdsBurst;
                row.wave = about.wave;
            } else {
                row.what = "nothing";
            }
            row.waveNumber = numberOf(row.wave.get());
            rows.push_back(std::move(row));
        }
    }
}

std::string TimelineView::Row::text() const {
    std::string line = number(delay) + " | " + number(at) + " | " + what + " | " + number(xRatio) + ", " +
                       number(y) + " | " + (holdsBurst ? "holds" : "-");
    // The wave column is left out, not printed as 0, when the row has no wave.
    if (waveNumber > 0) line += " | wave " + std::to_string(waveNumber);
    return line;
}

std::vector<std::string> TimelineView::lines(std::size_t index) const {
    std::vector<std::string> out;
    for (const auto& row : burst(index)) out.push_back(row.text());
    return out;
}

}  // namespace game
