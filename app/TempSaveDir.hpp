#pragma once

#include <string>

namespace app {

/// A save folder made for one run and removed after it.
class TempSaveDir final {
  public:
    TempSaveDir();
    ~TempSaveDir();
    TempSaveDir(const TempSaveDir&) = delete;
    TempSaveDir& operator=(const TempSaveDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace app
