#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Opens web addresses in the desktop's browser, never through a shell.
class UrlOpener final {
  public:
    /// Starts a program from an argument vector; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// The default launcher runs xdg-open with the address as its one argument.
    UrlOpener();
    explicit UrlOpener(Launcher launcher);

    /// Whether an address may be opened: http or https (any case), no control characters or blanks.
    static bool isAllowed(std::string_view url);
    /// Opens the address; a refused or failed one gives a "WARNING:" debug line and false.
    bool open(std::string_view url) const;

  private:
    Launcher launcher_;
};

}  // namespace eng
