#pragma once

#include <array>

namespace server {

/// What an account owns and how far it has come. The defaults are those of a new account.
struct Player {
    static constexpr int kHammerKinds = 4;     ///< items 0 to 3
    static constexpr int kCardsFoundItem = 5;  ///< how many constellation cards have been found on the map
    static constexpr int kGiftTakenItem = 6;   ///< 1 once the credits gift has been taken

    int hearts = 5;
    int heartTimer = 0;  ///< seconds until the next heart; 0 with five hearts or more
    int crystals = 30;
    std::array<int, 10> items{3, 3, 3, 3};
    int world = 1;  ///< the world last opened
    int stage = 1;  ///< the stage where the heroine stands
    int tutorial = 0;
    int review = 0;
    int invitations = 0;
    int messagesBlocked = 0;

    bool operator==(const Player&) const = default;
};

}  // namespace server
