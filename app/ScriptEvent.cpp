#include "app/ScriptEvent.hpp"

namespace app {

int ScriptEvent::keyCode() const {
    switch (key) {
        case KeyName::Back: return 16777238;
        case KeyName::Menu: return 16777234;
        case KeyName::Escape: return 27;
        case KeyName::Backspace: return 8;
        case KeyName::Space: return 32;
    }
    return 0;
}

}  // namespace app
