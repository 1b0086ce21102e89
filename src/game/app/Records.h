#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/Geometry.h"

namespace veloria {

inline constexpr int kStageCount = 270;
inline constexpr int kStageRows = 1999;  ///< the server may report any stage number below this
inline constexpr int kStagesPerGroup = 5;
inline constexpr int kStarsPerStage = 3;

/// Special stage numbers are kFirstSpecialStage + card × kSlotsPerCard + slot, both counted from 0.
inline constexpr int kFirstSpecialStage = 1000;
inline constexpr int kSpecialCards = 25;
inline constexpr int kSlotsPerCard = 10;

/// A stage of the map, by its number. The map's tables and its strip are indexed by it.
constexpr bool isMapStage(int stage) { return stage >= 1 && stage <= kStageCount; }

/// Where the album draws the stars of a constellation card (counted from 0): one for each of its stages.
std::span<const engine::Vec2> specialStarPositions(int card);

/// Values of `tutorialIndex`.
enum TutorialStep { kTutorialPrologue, kTutorialFirstStage, kTutorialItems, kTutorialFarewell, kTutorialDone };

enum class StageState { Locked, Open, Cleared };

struct StageProgress {
    StageState state = StageState::Locked;
    int stars = 0;
    int score = 0;
    int crown = 0;
};

/// Opens the first group of five in `stages` (by stage number) that is not all cleared, and returns its number.
std::optional<int> openFirstUnfinishedGroup(std::span<StageProgress> stages);

struct SpecialStageState {
    StageState state = StageState::Locked;  ///< Locked: the card has no stage in this slot
    int stars = 0;
    int score = 0;
};

struct CharacterRecord {
    int index = 0;
    bool owned = false;
    bool selected = false;
};

/// A shorter `profileImageUrl` stands for "no picture".
inline constexpr std::size_t kShortestPictureUrl = 11;
/// The most that a downloaded picture, a friend's or a notice's, may weigh. The server's are a few dozen KB; a photo
/// at the largest side that is decoded is a few MB.
inline constexpr std::size_t kLargestPictureBytes = 4 << 20;

/// The player, or a Kakao friend who plays.
struct FriendRecord {
    std::string userId;            ///< Kakao user id
    std::string accountSeq = "0";  ///< account number; "0" until the server has named it
    std::string nickname;
    std::string profileImageUrl;
    std::string friendNickname;
    bool messageBlocked = false;  ///< Kakao's word that messages to this friend are blocked
    std::string hashedTalkUserId;
    int worldOpenIndex = 0;
    int lastClearStage = 1;
    int messageBlockedFlag = 0;  ///< the game server's word on the same
    int heartCooldown = 0;       ///< seconds until a heart may be sent again
    int askCooldown = 0;         ///< seconds until a heart may be asked for again
    int selectedCharacter = 0;
    int sumStar = 0;
    int sumScore = 0;
};

/// A Kakao friend who does not play yet.
struct InvitableFriendRecord {
    std::string userId;
    std::string nickname;
    std::string profileImageUrl;
    std::string friendNickname;
    bool messageBlocked = false;
    std::string hashedTalkUserId;
    bool supportedDevice = false;
};

struct NoticeRecord {
    int sequenceNo = 0;
    std::string title;
    std::string content;  ///< the address of the notice's picture
    int seen = 0;
};

}  // namespace veloria
