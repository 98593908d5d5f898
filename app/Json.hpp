#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

/// A JSON value: null, bool, integer, real, string, array or object (members keep insertion order).
class Json final {
  public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<std::int64_t>(n)) {}
    Json(long n) : value_(static_cast<std::int64_t>(n)) {}
    Json(long long n) : value_(static_cast<std::int64_t>(n)) {}
    Json(unsigned n) : value_(static_cast<std::int64_t>(n)) {}
    Json(unsigned long n) : value_(static_cast<std::int64_t>(n)) {}
    Json(unsigned long long n) : value_(static_cast<std::int64_t>(n)) {}
    Json(double d) : value_(d) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(std::string_view s) : value_(std::string(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    /// An array of the given values: Json::array({1, "a"}).
    static Json array(std::initializer_list<Json> items = {}) { return Json(Array(items)); }
    /// An empty object.
    static Json object() { return Json(Object{}); }

    bool isNull() const { return std::holds_alternative<std::nullptr_t>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    /// Sets a member of an object (a null value becomes an empty object first); an existing key keeps its
    /// place.
    Json& set(std::string key, Json value);
    /// Appends to an array (a null value becomes an empty array first).
    Json& push(Json value);
    /// The member with that key, or null when there is none (or this is no object).
    const Json* find(std::string_view key) const;
    /// The object's members in insertion order (empty for other kinds).
    const Object& members() const;
    /// The array's items (empty for other kinds).
    const Array& items() const;

    /// The JSON text: compact with indent < 0, else pretty with that many spaces a level.
    std::string dump(int indent = -1) const;

    /// The shortest text that reads back as exactly d; integral values below 2^53 print as plain integers
    /// ("64", "-0" for negative zero); NaN and infinities print as null, since JSON has no such numbers.
    static std::string formatNumber(double d);
    /// The quoted, escaped string: quotes, backslashes and control characters escaped, other bytes (UTF-8) as
    /// is.
    static std::string quote(std::string_view s);

    friend bool operator==(const Json& a, const Json& b) { return a.value_ == b.value_; }

  private:
    void write(std::string& out, int indent, int depth) const;

    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace app
