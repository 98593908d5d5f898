#pragma once

#include "game/NotificationSystem.hpp"

namespace game {

/// The notices' former name, kept for callers not yet moved to the notification bar's own.
using Notices = NotificationSystem;

}  // namespace game
