#pragma once

#include <string>
#include <string_view>

#include "engine/core/NameTable.hpp"

namespace eng {

/// A name kept in the name table, held as a reference to the kept copy: records that carry picture names
/// are copied without allocating. Only names drawn from a fixed set (pictures, classes) belong here.
class Name final {
  public:
    Name() : text_(&NameTable::intern({})) {}
    // Implicit, as the strings it stands for.
    Name(std::string_view text) : text_(&NameTable::intern(text)) {}  // NOLINT(google-explicit-constructor)
    Name(const std::string& text) : Name(std::string_view(text)) {}   // NOLINT(google-explicit-constructor)
    Name(const char* text) : Name(std::string_view(text)) {}          // NOLINT(google-explicit-constructor)

    const std::string& str() const { return *text_; }
    operator const std::string&() const { return *text_; }  // NOLINT(google-explicit-constructor)
    operator std::string_view() const { return *text_; }    // NOLINT(google-explicit-constructor)
    bool empty() const { return text_->empty(); }

    // One kept copy per name: equal names are the same copy.
    friend bool operator==(const Name& a, const Name& b) { return a.text_ == b.text_; }
    friend bool operator==(const Name& a, std::string_view b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const Name& a, const char* b) { return *a.text_ == b; }

  private:
    const std::string* text_;
};

}  // namespace eng
