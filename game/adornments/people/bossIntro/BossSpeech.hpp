#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace game {

/// The villain's lines in order: each is typed at four times its letter value a non-blank letter and held
/// for its wait before the next begins; each is announced to the HUD as it begins. It draws nothing.
class BossSpeech {
  public:
    static constexpr double LETTER_TIME_FACTOR = 4;
    static constexpr const char* EVENT_CLASS = "HudVfxChatBox";

    /// Queues a line; onBegin runs when it begins.
    void addText(const std::string& text, double secPerLetter, double delayAfter,
                 std::function<void()> onBegin = {});
    /// Every queued line goes.
    void flushTexts();
    /// Advances the line being said by dt seconds, beginning the next ones that are due.
    void update(double dt);

    bool isShowingText() const { return !lines_.empty(); }
    std::size_t queuedLines() const { return lines_.size(); }
    /// The line being said, or "".
    std::string currentLine() const { return lines_.empty() ? std::string() : lines_.front().text; }
    /// Seconds a line takes from its first letter to the next line.
    static double lineTime(const std::string& text, double secPerLetter, double delayAfter);

    /// Whether a tap may skip; the villain allows it once unmasked.
    bool skippable = false;
    /// How far above the speaker the lines hang.
    double offsetUp = 0;
    double offsetDown = 0;
    /// Runs at every line's beginning.
    std::function<void()> onLineBegins;

  private:
    struct Line {
        std::string text;
        double time;
        std::function<void()> onBegin;
        bool begun = false;
    };
    void beginFront();

    std::deque<Line> lines_;
    double elapsed_ = 0;
};

}  // namespace game
