/*
 * Wraps RapidJSON so that a value and everything reached from it share one parsed document.
 * Parsing allocates the document; indexing and listing hand out pointers to nodes inside it, each
 * holding a share in the whole, so no node is copied and a Json may outlive the one it came from.
 * Readers go through view(), which turns the missing value into a JSON null; type tests then fail
 * and fallbacks apply.
 */
#include "game/app/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "game/app/Text.h"

namespace veloria {
namespace {

const rapidjson::Value& view(const std::shared_ptr<const void>& value) {
    static const rapidjson::Value missing;
    // The cast is valid because parse(), operator[] and elements() all store the address of a
    // Value, even when it is a whole Document.
    return value ? *static_cast<const rapidjson::Value*>(value.get()) : missing;
}

std::string write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// The result points at the caller's characters and must not outlive them. An empty view may hold a
// null pointer, so "" takes its place.
rapidjson::Value borrow(std::string_view text) {
    return rapidjson::Value(rapidjson::StringRef(text.empty() ? "" : text.data(), text.size()));
}

}  // namespace

std::optional<Json> Json::parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto document = std::make_shared<rapidjson::Document>();
    // Iterative, so that a deeply nested text cannot overflow the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document->HasParseError()) return std::nullopt;
    return Json({document, static_cast<const rapidjson::Value*>(document.get())});
}

bool Json::isObject() const { return view(value).IsObject(); }
bool Json::isArray() const { return view(value).IsArray(); }
bool Json::isString() const { return view(value).IsString(); }
bool Json::isInteger() const { return view(value).IsInt(); }

Json Json::operator[](std::string_view key) const {
    if (!isObject()) return {};
    const auto member = view(value).FindMember(borrow(key));
    return member == view(value).MemberEnd() ? Json() : Json({value, &member->value});
}

std::vector<Json> Json::elements() const {
    std::vector<Json> result;
    if (!isArray()) return result;
    for (const rapidjson::Value& element : view(value).GetArray()) result.push_back(Json({value, &element}));
    return result;
}

std::vector<Json> Json::objects() const {
    std::vector<Json> result = elements();
    std::erase_if(result, [](const Json& element) { return !element.isObject(); });
    return result;
}

// 3000000000 does not fit an int and 1.0 is not an integer, so both give the fallback.
int Json::integer(int fallback) const { return isInteger() ? view(value).GetInt() : fallback; }

std::int64_t Json::integer64(std::int64_t fallback) const {
    return view(value).IsInt64() ? view(value).GetInt64() : fallback;
}

int Json::number(int fallback) const { return isString() ? leadingNumber(text()) : integer(fallback); }

double Json::real(double fallback) const { return view(value).IsNumber() ? view(value).GetDouble() : fallback; }

bool Json::boolean(bool fallback) const { return view(value).IsBool() ? view(value).GetBool() : fallback; }

std::string Json::text(std::string_view fallback) const {
    return isString() ? std::string(view(value).GetString(), view(value).GetStringLength()) : std::string(fallback);
}

// A JSON null exists, so it gives "null" rather than an empty text.
std::string Json::serialized() const { return exists() ? write(view(value)) : std::string(); }

std::string escapeJson(std::string_view text) {
    // The text a"b is written as "a\"b" with six characters; substr(1, 4) leaves a\"b.
    const std::string quoted = write(borrow(text));
    return quoted.substr(1, quoted.size() - 2);
}

std::optional<Json> parseOrReport(std::string_view text) {
    std::optional<Json> json = Json::parse(text);
    if (!json) std::puts("Error parsing");
    return json;
}

}  // namespace veloria
