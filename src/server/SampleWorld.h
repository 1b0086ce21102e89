#pragma once

#include <optional>
#include <span>
#include <string>

#include "server/SamplePeople.h"

namespace server {

/// A friend who plays. Friends never move: their progress is a table, their scores follow from it.
struct SampleFriend {
    int account;
    const char* nickname;
    int stage;       ///< where they stand; everything before it is cleared
    bool sentHeart;  ///< a heart of theirs waits in every new mailbox

    std::int64_t userId() const;
    /// Nothing if they have not cleared that stage.
    std::optional<int> score(int stageNumber) const;
    int totalStars() const;
    int totalScore() const;
};

inline constexpr std::int64_t kLocalUserId = 88'000'000'000'000'001;

std::span<const SampleFriend> sampleFriends();
/// Null if `account` is no friend's number.
const SampleFriend* friendWithAccount(const std::string& account);

/// The local user, the friends and those to invite, with pictures on `host`.
SamplePeople everybody(const std::string& host, std::string accessToken);

}  // namespace server
