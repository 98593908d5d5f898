/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents on destruction; path_ stays empty if creation fails.
 */
#include "app/TempSaveDir.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace app {

TempSaveDir::TempSaveDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "finger-save-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        path_ = pattern;
    else
        eng::log::engine("finger: cannot make a temporary save folder");
}

TempSaveDir::~TempSaveDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace app
