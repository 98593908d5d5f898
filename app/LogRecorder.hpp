#pragma once

#include <string>
#include <utility>
#include <vector>

namespace app {

/// Records every debug line with the frame it belongs to, while it lives.
class LogRecorder final {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    /// The frame that lines are stamped with from now on.
    void setFrame(long frame) { frame_ = frame; }
    /// The lines so far, as (frame, line).
    const std::vector<std::pair<long, std::string>>& lines() const { return lines_; }

  private:
    long frame_ = 0;
    int sink_ = 0;
    std::vector<std::pair<long, std::string>> lines_;
};

}  // namespace app
