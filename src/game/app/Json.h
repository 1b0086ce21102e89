#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veloria {

/// A read-only JSON value that keeps its document alive. Every reader is total: a missing member or a value of
/// another type gives the fallback, so `reply["data"]["gameData"]["mapInfo"].text()` needs no checks.
class Json {
public:
    /// The missing value.
    Json() = default;

    /// Nothing when `text` is not one whole JSON document.
    static std::optional<Json> parse(std::string_view text);

    bool exists() const { return value != nullptr; }
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isInteger() const;

    /// The member `key` of an object.
    Json operator[](std::string_view key) const;
    /// The elements of an array; none for any other value.
    std::vector<Json> elements() const;
    /// Those elements of an array that are objects.
    std::vector<Json> objects() const;

    /// A JSON integer, and nothing else.
    int integer(int fallback = 0) const;
    std::int64_t integer64(std::int64_t fallback = 0) const;
    /// A JSON integer, or the leading decimal number of a string: the server sends most numbers as text.
    int number(int fallback = 0) const;
    /// Any JSON number.
    double real(double fallback = 0) const;
    bool boolean(bool fallback = false) const;
    std::string text(std::string_view fallback = "") const;

    /// The value written out as compact JSON; empty for the missing value.
    std::string serialized() const;

private:
    explicit Json(std::shared_ptr<const void> value) : value(std::move(value)) {}

    std::shared_ptr<const void> value;
};

/// `text` as it must stand between the quotes of a JSON string.
std::string escapeJson(std::string_view text);

/// Parses text that came from a peer, and prints "Error parsing" when it is not JSON.
std::optional<Json> parseOrReport(std::string_view text);

}  // namespace veloria
