/*
 * Maps a script event's enums to the outside world: verbs to the words used in scripts, key names
 * to device key codes.
 */
#include "app/ScriptEvent.hpp"

namespace app {

const char* ScriptEvent::verbName(Verb verb) {
    switch (verb) {
        case Verb::Down:
            return "down";
        case Verb::Move:
            return "move";
        case Verb::Up:
            return "up";
        case Verb::Key:
            return "key";
        case Verb::KeyDown:
            return "keydown";
        case Verb::KeyUp:
            return "keyup";
        case Verb::Focus:
            return "focus";
        case Verb::Exit:
            return "exit";
        case Verb::Score:
            return "score";
        case Verb::Damage:
            return "damage";
        case Verb::Win:
            return "win";
        case Verb::Spawn:
            return "spawn";
        case Verb::Challenge:
            return "challenge";
        case Verb::Ground:
            return "ground";
    }
    // Reached just for a value outside the enum. Leaving out a default label lets compilers warn
    // when a new verb has no case.
    return "";
}

// Reads `key` alone and ignores the verb, so an event that set no key still yields 16777238, the
// code of the default Back.
int ScriptEvent::keyCode() const {
    switch (key) {
        case KeyName::Back:
            return 16777238;
        case KeyName::Menu:
            return 16777234;
        case KeyName::Escape:
            return 27;
        case KeyName::Backspace:
            return 8;
        case KeyName::Space:
            return 32;
    }
    return 0;
}

}  // namespace app
