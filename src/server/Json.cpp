#include "server/Json.h"

#include <fmt/core.h>
#include <rapidjson/document.h>

#include <charconv>

namespace server {
namespace {

std::string textOf(const rapidjson::Value& value) {
    if (!value.IsString()) throw Refusal("text expected");
    return {value.GetString(), value.GetStringLength()};
}

}  // namespace

Json::Json(const std::string& text) : source("\"") {
    for (const char letter : text) {
        const bool special = letter == '"' || letter == '\\' || static_cast<unsigned char>(letter) < ' ';
        source += special ? fmt::format("\\u{:04x}", static_cast<int>(letter)) : std::string(1, letter);
    }
    source += '"';
}

Json Json::object(std::initializer_list<Member> members) {
    Json json;
    json.source = "{}";
    for (const auto& [name, value] : members) json.add(name, value);
    return json;
}

Json Json::array(const std::vector<Json>& elements) {
    Json json;
    json.source = "[]";
    for (const Json& element : elements) json.append(element.source);
    return json;
}

Json& Json::add(std::string_view name, const Json& value) {
    append(Json(std::string(name)).source + ':' + value.source);
    return *this;
}

void Json::append(const std::string& item) { source.insert(source.size() - 1, source.size() > 2 ? ',' + item : item); }

struct Fields::Node {
    std::shared_ptr<const rapidjson::Document> document;
    const rapidjson::Value* value;

    const rapidjson::Value& operator[](const char* name) const {
        const auto found = value->FindMember(name);
        if (found == value->MemberEnd()) throw Refusal(fmt::format("{} is missing", name));
        return found->value;
    }
};

std::optional<Fields> Fields::parse(std::string_view text) {
    auto document = std::make_shared<rapidjson::Document>();
    // Iterative, so that a body of nothing but brackets cannot exhaust the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document->HasParseError() || !document->IsObject()) return {};
    return Fields(std::make_shared<const Node>(Node{document, document.get()}));
}

Fields Fields::object(const char* name) const {
    const rapidjson::Value& value = (*node)[name];
    if (!value.IsObject()) throw Refusal("object expected");
    return Fields(std::make_shared<const Node>(Node{node->document, &value}));
}

std::string Fields::text(const char* name) const { return textOf((*node)[name]); }

int Fields::number(const char* name) const {
    const rapidjson::Value& value = (*node)[name];
    if (value.IsInt()) return value.GetInt();
    const std::string text = textOf(value);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) throw Refusal("number expected");
    return number;
}

std::vector<std::string> Fields::texts(const char* name) const {
    const rapidjson::Value& value = (*node)[name];
    if (!value.IsArray()) throw Refusal("list expected");
    std::vector<std::string> list;
    for (const rapidjson::Value& element : value.GetArray()) list.push_back(textOf(element));
    return list;
}

}  // namespace server
