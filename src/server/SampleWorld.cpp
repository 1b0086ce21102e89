#include "server/SampleWorld.h"

#include <algorithm>

#include "server/Json.h"
#include "server/content/Content.h"
#include "server/stages/Catalogue.h"
#include "server/stages/Stages.h"

namespace server {
namespace {

constexpr SampleFriend kFriends[] = {
    {101, "별빛소녀", 3, true},  {102, "달토끼", 6, false},    {103, "민준", 9, true},      {104, "구름빵", 14, false},
    {105, "서연", 19, true},     {106, "밤하늘", 27, false},   {107, "초코라떼", 44, true}, {108, "지호", 68, false},
    {109, "은하수", 103, false}, {110, "꿈꾸는곰", 148, true}, {111, "하윤", 187, false},   {112, "퍼즐왕", 242, false},
};

constexpr const char* kInvitable[] = {
    "가은", "건우", "나래", "다온", "도윤", "라희", "로운", "미소", "바다", "보라", "봄이",
    "새롬", "서준", "선우", "소율", "수아", "슬기", "시우", "아라", "여름", "연우", "예린",
    "예준", "우주", "유나", "윤슬", "은우", "이든", "이슬", "재이", "주원", "지아", "지안",
    "찬솔", "채원", "초롱", "태오", "하늘", "하람", "한결", "해솔", "현우", "혜성", "희망",
};

constexpr std::int64_t kFirstInvitableId = kLocalUserId + 1000;
constexpr int kStagesPerCard = 25;  // a friend finishes a constellation for every so many stages

}  // namespace

std::int64_t SampleFriend::userId() const { return kLocalUserId + account; }

std::optional<int> SampleFriend::score(int stageNumber) const {
    const Card* card = cardOf(stageNumber);
    const int clearedAt = card ? (card->index + 1) * kStagesPerCard : stageNumber;
    if (!isStage(stageNumber) || clearedAt >= stage) return {};
    const int percentOfThreeStars = 55 + (account * 37 + stageNumber * (account % 7 + 11)) % 65;
    return planOf(stageNumber).starScores().back() * percentOfThreeStars / 100;
}

int SampleFriend::totalStars() const {
    int stars = 0;
    for (const int number : stageNumbers()) {
        const auto reached = score(number);
        if (!reached) continue;
        for (const int threshold : planOf(number).starScores()) stars += *reached >= threshold;
    }
    return stars;
}

int SampleFriend::totalScore() const {
    int total = 0;
    for (const int number : stageNumbers()) total += score(number).value_or(0);
    return total;
}

std::span<const SampleFriend> sampleFriends() { return kFriends; }

const SampleFriend* friendWithAccount(const std::string& account) {
    // Read once, and not written out for each friend, since a request may list as many as its body holds.
    const auto number = numberWritten<int>(account);
    const auto found = number ? std::ranges::find(kFriends, *number, &SampleFriend::account) : std::end(kFriends);
    return found != std::end(kFriends) ? found : nullptr;
}

SamplePeople everybody(const std::string& host, std::string accessToken) {
    int portrait = 0;
    const auto person = [&](std::int64_t userId, const char* nickname) {
        return Person{userId, nickname, portraitUrl(host, portrait++)};
    };
    SamplePeople people{person(kLocalUserId, "여행자"), std::move(accessToken)};
    for (const SampleFriend& one : kFriends) people.appFriends.push_back(person(one.userId(), one.nickname));
    for (const char* nickname : kInvitable) {
        people.invitableFriends.push_back(person(kFirstInvitableId + portrait, nickname));
    }
    return people;
}

}  // namespace server
