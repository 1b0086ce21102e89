/*
 * Checks the reading of JSON, which answers an absent or mistyped value with a fallback instead of
 * an error, and a few text helpers for numbers, escapes and file names.
 */
#include "game/app/Json.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/app/Text.h"

namespace veloria {
namespace {

using namespace std::string_literals;

TEST(Json, GivesTheFallbackForWhatIsMissingOrMistyped) {
    const Json json = *Json::parse(R"({"int":3,"text":"12x","big":5000000000,"list":[1,{"a":true},null]})");
    EXPECT_EQ(json["int"].integer(-1), 3);
    EXPECT_EQ(json["text"].integer(-1), -1);
    // number() also takes the leading digits of a string, where integer() insists on a JSON
    // number; 5000000000 is too large for an int and so gives the fallback below.
    EXPECT_EQ(json["text"].number(-1), 12);
    EXPECT_EQ(json["big"].number(-1), -1);
    EXPECT_EQ(json["big"].integer64(), 5'000'000'000);
    EXPECT_EQ(json["int"].text("none"), "none");
    EXPECT_FALSE(json["int"].boolean());
    EXPECT_EQ(json["absent"]["deeper"].number(7), 7);
    EXPECT_TRUE(json["text"].elements().empty());
    EXPECT_EQ(json["list"].elements().size(), 3u);
    ASSERT_EQ(json["list"].objects().size(), 1u);
    EXPECT_EQ(json["list"].objects()[0].serialized(), R"({"a":true})");
}

TEST(Json, AMemberKeepsItsDocumentAlive) {
    // The parsed document is a temporary that ends with this statement, so the member has to share
    // its ownership or the later read would touch freed memory.
    const Json member = (*Json::parse(R"({"a":{"b":"a text too long to be kept in place"}})"))["a"];
    EXPECT_EQ(member["b"].text(), "a text too long to be kept in place");
}

TEST(Json, RefusesWhatIsNotOneDocument) {
    // A million open brackets must be refused without a stack overflow from nested calls.
    for (const std::string& text : {""s, "<html>"s, "{"s, "{} {}"s, std::string(1'000'000, '[')}) {
        EXPECT_FALSE(Json::parse(text)) << text.substr(0, 10);
    }
}

TEST(Json, EscapedTextComesBackUnchanged) {
    const std::string hostile = "\",\"x\":\\ \n\t\0 벨로리아"s;
    EXPECT_EQ(Json::parse('"' + escapeJson(hostile) + '"').value().text(), hostile);
}

TEST(Text, ReadsLeadingNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {" -17 blocked", -17}, {"x1", 0}, {"", 0}, {"4294967296", INT_MAX}};
    for (const auto& [text, number] : cases) EXPECT_EQ(leadingNumber(text), number) << text;
}

TEST(Text, GroupsThousands) {
    // A minus sign takes no part in the grouping, so -123 gets no comma.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-123, "-123"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(changeReal3PointComa(number), text);
}

TEST(Text, NamesAFileAfterTheLastSegment) {
    EXPECT_EQ(returnUrlFileName("http://host/a/b.png"), "b.png");
    EXPECT_EQ(returnUrlFileName("b.png"), "b.png");
    EXPECT_EQ(returnUrlFileName("http://host/a/"), "");
}

}  // namespace
}  // namespace veloria
