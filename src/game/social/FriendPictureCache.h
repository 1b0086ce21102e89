#pragma once

#include <set>
#include <string>

#include "game/stage/RankingRow.h"

namespace veloria {

/// The friends' pictures of one list: files in the writable directory, fetched when a row first misses its own.
class FriendPictureCache {
public:
    /// A picture that arrives after `list` has left the screen is dropped.
    explicit FriendPictureCache(Node& list, std::size_t shortestUrl = kShortestPictureUrl)
        : list(list), shortestUrl(shortestUrl) {}

    /// The picture, or the blank portrait until it has come. No address is asked for twice.
    Sprite* portrait(const std::string& url);

private:
    void download(const std::string& url);

    Node& list;
    std::size_t shortestUrl;
    std::set<std::string> requested;
};

}  // namespace veloria
