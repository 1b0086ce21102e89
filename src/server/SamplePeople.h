#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace server {

/// Somebody on the stand-in for Kakao.
struct Person {
    std::int64_t userId = 0;
    std::string nickname;
    std::string pictureUrl;
    bool messageBlocked = false;
    bool supportedDevice = true;
};

/// Everybody whom a Kakao log-in on the desktop knows.
struct SamplePeople {
    Person localUser;
    std::string accessToken;         ///< the local user's; a session starts with no other
    std::vector<Person> appFriends;  ///< they have accounts, scores and hearts waiting for the local user
    std::vector<Person> invitableFriends;
};

}  // namespace server
