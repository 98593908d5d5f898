/*
 * Groups a score from the right, moving three characters at a time to the front of the result.
 */
#include "game/utils/StringOperations.hpp"

namespace game {

std::string StringOperations::separateScoreString(std::string_view score, std::string_view separator) {
    std::string result;
    std::string_view rest = score;
    // Exactly three characters stay whole, so "123" gets no leading separator.
    while (rest.size() > 3) {
        result.insert(0, rest.substr(rest.size() - 3));
        result.insert(0, separator);
        rest.remove_suffix(3);
    }
    result.insert(0, rest);
    return result;
}

}  // namespace game
