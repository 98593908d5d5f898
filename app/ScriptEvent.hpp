#pragma once

#include <string>
#include <vector>

namespace app {

/// One line of the input script: `TIME VERB ARGS`.
struct ScriptEvent {
    enum class Verb {
        Down,
        Move,
        Up,
        Key,
        KeyDown,
        KeyUp,
        Focus,
        Exit,
        Score,
        Damage,
        Win,
        Spawn,
        Challenge,
        Ground
    };
    /// The device keys a script may press.
    enum class KeyName { Back, Menu, Escape, Backspace, Space };

    double time = 0;  ///< seconds as written; also a touch's timestamp
    Verb verb = Verb::Exit;
    double x = 0, y = 0;            ///< down, move, score, spawn, ground
    double amount = 0;              ///< score A
    KeyName key = KeyName::Back;    ///< key, keydown, keyup
    bool focusGained = false;       ///< focus gained (true) or lost (false)
    std::string className;          ///< spawn, challenge
    std::vector<std::string> args;  ///< challenge ARGS..., left for the game to read
    /// ground: COLS ROWS PIVOTCOL PIVOTROW, then MOLES and mole TYPEs when the tiles carry holes
    std::vector<double> values;
    int line = 0;  ///< line number in the script, from 1

    /// The verb as the script writes it ("down", "keydown", ...).
    static const char* verbName(Verb verb);
    /// The device key code of `key` (back 16777238, menu 16777234, escape 27, backspace 8, space 32).
    int keyCode() const;
};

}  // namespace app
