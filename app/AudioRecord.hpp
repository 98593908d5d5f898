#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/History.hpp"
#include "app/Json.hpp"
#include "engine/core/SignalGuard.hpp"

namespace eng {
class SoundInstance;
class SoundManager;
struct AudioCall;
}  // namespace eng

namespace app {

/// The dump's "audio": the groups, the music, every play that found a voice with the volume and pan the sound
/// front end gave it right after its start, and every stop. It hears the sound manager and the front end
/// while it lives.
class AudioRecord final {
  public:
    /// `frame` is the host's count of frames completed, read at each event. Without `record` (a window build)
    /// only the groups and the music are shown, and no call is observed.
    AudioRecord(eng::SoundManager& manager, const long& frame, bool record);
    ~AudioRecord();
    AudioRecord(const AudioRecord&) = delete;
    AudioRecord& operator=(const AudioRecord&) = delete;

    Json json() const;

  private:
    struct Play {
        std::int64_t frame = 0;
        const std::string* name = nullptr;
        double volume = 0;
        double pan = 0;
        std::int64_t loops = 0;
    };
    struct Stop {
        std::int64_t frame = 0;
        const std::string* name = nullptr;
    };
    /// The newest rows of a history, as plain values: a play adds no JSON, and once the room is made a row
    /// costs no allocation.
    template <typename Row>
    class Rows {
      public:
        void push(const Row& row) {
            if (rows_.size() < History::kDefaultLimit) {
                rows_.push_back(row);
                return;
            }
            rows_[oldest_] = row;
            oldest_ = (oldest_ + 1) % rows_.size();
        }
        bool empty() const { return rows_.empty(); }
        Row& back() { return rows_[(oldest_ + rows_.size() - 1) % rows_.size()]; }
        template <typename Each>
        void forEach(Each each) const {
            for (std::size_t i = 0; i < rows_.size(); ++i) each(rows_[(oldest_ + i) % rows_.size()]);
        }

      private:
        std::vector<Row> rows_;
        std::size_t oldest_ = 0;
    };

    void heard(const eng::AudioCall& call);
    void started(const eng::SoundInstance& instance, double volume, double pan);
    const std::string* named(const std::string& name);

    eng::SoundManager& manager_;
    const long& frame_;
    std::set<std::string, std::less<>> names_;
    Rows<Play> plays_;
    Rows<Stop> stops_;
    // The instance of the newest play row: the front end adjusts it right after the start.
    std::uint64_t lastPlay_ = 0;
    bool recording_;
    eng::SignalGuard guard_;
};

}  // namespace app
