#pragma once

namespace game {

/// A speaker that reacts whenever one of its bubble's lines begins.
class IHudVfxChatBoxResponder {
  public:
    virtual ~IHudVfxChatBoxResponder() = default;
    virtual void reactToTalk() = 0;
};

}  // namespace game
