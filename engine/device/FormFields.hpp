#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// URL-encoded form fields (application/x-www-form-urlencoded), in order.
class FormFields final {
  public:
    using Field = std::pair<std::string, std::string>;

    FormFields() = default;
    FormFields(std::initializer_list<Field> fields) : fields_(fields) {}

    void add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
    const std::vector<Field>& fields() const { return fields_; }
    /// The value of the first field of that name, or none.
    const std::string* find(std::string_view name) const;

    /// Every name and value escaped: only A-Z a-z 0-9 - . _ ~ stay as they are, the rest is %XX.
    std::string encode() const;
    /// Reads an encoded form ('+' is a blank; a malformed escape is kept as written).
    static FormFields decode(std::string_view body);
    static std::string escape(std::string_view text);
    static std::string unescape(std::string_view text);

    bool operator==(const FormFields&) const = default;

  private:
    std::vector<Field> fields_;
};

}  // namespace eng
