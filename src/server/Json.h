#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

/// A JSON value on its way out. Numbers and texts stay what they are given as; the game's readers care.
class Json {
public:
    using Member = std::pair<std::string_view, Json>;

    template <std::integral Number>
    Json(Number number) : source(std::to_string(number)) {}
    Json(bool value) : source(value ? "true" : "false") {}
    Json(const std::string& text);
    Json(const char* text) : Json(std::string(text)) {}

    static Json object(std::initializer_list<Member> members = {});
    static Json array(const std::vector<Json>& elements = {});
    /// An array of one object, the form in which nearly everything travels.
    static Json record(std::initializer_list<Member> members) { return array({object(members)}); }

    /// Adds a member to an object.
    Json& add(std::string_view name, const Json& value);
    /// The value written on one line.
    const std::string& str() const { return source; }

private:
    Json() = default;
    /// Puts `item` before the closing bracket.
    void append(const std::string& item);

    std::string source;
};

/// A number that travels as text.
inline Json digits(std::int64_t number) { return std::to_string(number); }

/// The number that `text` is, written as digits() writes it: no leading zero, sign or blank. Nothing for other text.
template <std::integral Number>
std::optional<Number> numberWritten(std::string_view text) {
    Number number = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    if (error != std::errc() || end != last || std::to_string(number) != text) return {};
    return number;
}

/// Thrown for a request that must change nothing and is answered with the failure code.
struct Refusal : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The members of a JSON object that came in. Asking for one that is missing or malformed throws a Refusal.
class Fields {
public:
    /// Nothing unless `text` is a JSON object.
    static std::optional<Fields> parse(std::string_view text);

    Fields object(const char* name) const;
    std::string text(const char* name) const;
    /// The game quotes some numbers and not others; both are read.
    int number(const char* name) const;
    std::vector<std::string> texts(const char* name) const;

private:
    struct Node;
    explicit Fields(std::shared_ptr<const Node> parsed) : node(std::move(parsed)) {}

    std::shared_ptr<const Node> node;
};

}  // namespace server
