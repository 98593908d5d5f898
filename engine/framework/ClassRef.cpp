/*
 * Hands out class ids from an atomic counter, so threads never draw the same one at once.
 */
#include "engine/framework/ClassRef.hpp"

#include <atomic>

namespace eng::detail {

std::uint32_t nextClassId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

}  // namespace eng::detail
