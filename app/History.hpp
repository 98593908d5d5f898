#pragma once

#include <cstddef>
#include <deque>
#include <utility>

#include "app/Json.hpp"

namespace app {

/// One of the dump's histories: rows in the order they happened, the newest `limit` of them, so a long run
/// keeps its memory flat.
class History final {
  public:
    static constexpr std::size_t kDefaultLimit = 10000;

    explicit History(std::size_t limit = kDefaultLimit) : limit_(limit) {}

    void push(const Json& row) {
        rows_.push_back(row);
        if (rows_.size() > limit_) rows_.pop_front();
    }
    void clear() { rows_.clear(); }
    std::size_t size() const { return rows_.size(); }
    /// The newest row; the history must not be empty.
    Json& back() { return rows_.back(); }
    /// The rows as a JSON array.
    Json json() const {
        Json out = Json::array();
        for (const auto& row : rows_) out.push(row);
        return out;
    }

  private:
    std::size_t limit_;
    std::deque<Json> rows_;
};

}  // namespace app
