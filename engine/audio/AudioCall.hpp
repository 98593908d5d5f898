#pragma once

#include <cstdint>
#include <string>

namespace eng {

/// One call the game made on the sound manager, as its observer hears it. Values are the ones the game asked
/// for, before clamping.
struct AudioCall {
    enum class Kind { Play, Stop, StopAll, GroupVolume, SoundVolume, Volume, Pan, Pause, Resume };

    Kind kind = Kind::Play;
    std::string name;            ///< sound name; group name for GroupVolume; empty for StopAll
    std::uint64_t instance = 0;  ///< the instance's id (Play, Stop, Volume, Pan, Pause, Resume)
    double volume = 1;           ///< requested volume (Play, GroupVolume, SoundVolume, Volume)
    double pan = 0;              ///< requested pan (Play, Pan)
    int loops = 0;               ///< loop count the play used: 0 once, -1 forever, n extra repeats
    double offset = 0;           ///< start offset in seconds the play used
    bool live = false;           ///< Play: the sound got a voice; instance calls: the instance was playing
};

}  // namespace eng
