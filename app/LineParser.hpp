#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ScriptEvent.hpp"

namespace app {

/// One line of an input script made into its event; a bad line throws UsageError with its number and text.
class LineParser {
  public:
    LineParser(int number, std::string_view text, std::vector<std::string> words)
        : number_(number), text_(text), words_(std::move(words)) {}

    ScriptEvent parse() const;

  private:
    [[noreturn]] void fail(const std::string& why) const;
    // Points go to the score as a 32-bit whole number: anything else has no exact meaning there.
    double points(std::size_t at) const;
    // A number of the line within [low, high], whole when asked: the game casts these to ints and sizes.
    double bounded(std::size_t at, double low, double high, bool whole, const char* name) const;
    void arity(std::size_t n) const;
    double number(std::size_t at) const;

    int number_;
    std::string_view text_;
    std::vector<std::string> words_;
};

}  // namespace app
