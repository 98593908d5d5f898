#pragma once

namespace game {

/// The objects the tsunami soaks.
class ISwimmable {
  public:
    virtual ~ISwimmable() = default;
    virtual void onWet() = 0;
    virtual void onDry() = 0;
};

}  // namespace game
