#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/app/Records.h"

namespace veloria {

inline constexpr int kFullHearts = 5;  ///< the refill stops here; bought and gifted hearts go beyond
inline constexpr int kSecondsPerHeart = 1800;
inline constexpr int kNoStage = -1;
inline constexpr engine::Vec2 kNoMapPosition{-1, -1};

/// Slots of `itemCounts`. The first kHammerKinds hold the stock of the in-play hammers.
inline constexpr int kHammerKinds = 4;
inline constexpr int kCardsFoundSlot = 5;
inline constexpr int kGiftTakenSlot = 6;

/// The shared values that the title scene resets, to these very values, at the start of every session.
struct SessionState {
    bool guestMode = false;
    bool firstLaunch = false;    ///< the first run after installation
    bool worldMapShown = false;  ///< the world map has been built in this session

    // The player's data, as the server last told it.
    int worldOpenIndex = 1;  ///< highest open world, 1 to 7
    int lastStage = 1;       ///< last normal stage played
    int heartCount = 0;
    int heartTimer = 0;  ///< seconds until the next heart; 0 while the clock stands
    std::array<int, 4> heartSlots{};
    int crystalCount = 0;
    int coinCount = 0;
    std::array<int, 10> itemCounts{};
    int tutorialIndex = 0;   ///< 0 prologue, 1 first stage, 2 item tutorial, 3 and above done
    int mailHeartCount = 0;  ///< hearts waiting in the mailbox
    int selectedCharacter = 0;
    int reviewState = 0;
    int messageBlockedFlag = 0;

    // What one scene hands to the next.
    int currentStage = kNoStage;    ///< the stage in focus on the world map
    int nextStage = kNoStage;       ///< the stage to focus when the map is shown again
    int playStage = 0;              ///< the stage being played; from kFirstSpecialStage on a special one
    int playToken = 0;              ///< from the start-play reply; goes back with the result
    bool worldWarpPending = false;  ///< the next map build plays the avatar's warp-in
    engine::Vec2 savedMapPosition = kNoMapPosition;
    engine::Vec2 viewPosition{0, 0};
    int purchaseFriendAccountSeq = 0;

    std::vector<StageProgress> stages;             ///< kStageRows rows by stage number, once the user data is in
    std::vector<SpecialStageState> specialStages;  ///< by stage number − kFirstSpecialStage
    std::vector<CharacterRecord> characters;
    std::vector<FriendRecord> friends;  ///< the player first, then the friends who play; empty for a guest
    std::vector<InvitableFriendRecord> invitableFriends;
    std::vector<NoticeRecord> notices;
};

/// Every value that more than one scene or pop-up uses. Those declared here outlast a log-out. Main thread only;
/// nothing is notified of a change, and nothing is saved by itself.
struct GameState : SessionState {
    // Settings; saveSetting() changes and stores one.
    bool musicOn = false;
    bool effectsOn = false;
    bool pushOn = true;
    bool kakaoMessageOn = true;

    // Who is playing.
    std::string userId;
    std::string channelAccessToken;
    std::string nickname;
    std::string profileImageUrl;
    bool messageBlocked = false;
    std::string hashedTalkUserId;
    int kakaoStatus = 0;

    // The session with the server.
    std::string accountSeq;    ///< digits
    std::string sessionToken;  ///< digits
    std::string cipherKey;     ///< Base64 of 16 bytes
    std::string cipherIv;      ///< Base64 of 16 bytes
    std::string apiHost;
    std::string sessionStartHost;  ///< the host that the session was started with; it serves the notices
    std::string resourceHash = "0";

    // The remote configuration.
    bool giftEnabled = true;
    std::string androidReviewUrl;
    std::string androidUpdateUrl;
    std::string iosReviewUrl;
    std::string iosUpdateUrl;

    int totalStars = 0;
    bool isNewDay = false;       ///< the daily crystal is yet to be granted
    int monsterTargetGroup = 1;  ///< the first group of five stages that is not fully cleared
    int monsterGroup = 1;        ///< the group at which the gate monster stands
    int inviteCount = 0;
    bool pushTokenSent = false;

    bool specialStageMode = false;     ///< the stage being entered or played comes from the album
    std::string stageDocument;         ///< Base64 text of the stage being entered
    std::string levelDataResponse;     ///< the level-data reply as received
    bool colourBombDropLock = false;   ///< a colour-bomb swap holds refill and drops
    bool colourBombInputLock = false;  ///< a colour-bomb swap holds touches, hints and chain checks
    std::set<int> startCutSceneSeen;   ///< stage numbers
    std::set<int> clearCutSceneSeen;

    // The album's memory of the card opened last.
    engine::Vec2 specialCardOrigin{160, 240};
    int specialCardNumber = 1;  ///< counted from 1
    engine::Vec2 specialCardListOffset{0, 0};

    void resetSession() { static_cast<SessionState&>(*this) = {}; }

    /// The first row of `friends` with this account number, or null.
    FriendRecord* friendByAccount(const std::string& account) {
        for (FriendRecord& row : friends) {
            if (row.accountSeq == account) return &row;
        }
        return nullptr;
    }
};

}  // namespace veloria
