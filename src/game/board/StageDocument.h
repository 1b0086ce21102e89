#pragma once

#include <array>
#include <optional>
#include <string>

#include <string_view>
#include "game/app/Records.h"
#include "game/board/BlockCode.h"
#include "game/board/Grid.h"

namespace veloria {

constexpr int kSpawnSlotCount = 23;
constexpr int kItemLockCount = 5;

/// The acceptance weight, in percent, of each slot of the spawn picker.
using SpawnWeights = std::array<int, kSpawnSlotCount>;

/// The raw score that earns each star.
using StarScores = std::array<int, kStarsPerStage>;
constexpr StarScores kDefaultStarScores{100, 120, 130};

enum class MissionKind { None, Darkness, Beads, Stones, GrowingStones, Ice, GrowingIce, Keys, DirtyDarkness };

/// A tile's darkness; the dirty kind spreads.
enum class TileKind { Plain, Darkness, DirtyDarkness };

/// What a tile means to keys.
enum class KeyRole { None, Entry, Exit };

struct Mission {
    MissionKind kind = MissionKind::None;
    int count = 0;

    bool operator==(const Mission&) const = default;
};

/// The icon of a mission; upside down, keys are souls in bubbles.
std::string_view missionPicture(MissionKind kind, bool upsideDown);
/// The missions whose obstacles come back are the monster's doing.
bool showsMonster(MissionKind kind);

/// A line spoken by the heroine (`npcIndex` 0) or the dark reaper. An empty text means that there is none.
struct StageMessage {
    int npcIndex = 0;
    int emotion = 0;
    std::string text;
};

/// The "MissionObject" member; 0 means none throughout.
struct MissionObjects {
    std::array<int, BlockCode::kColourCount> colourMatchBonus{};  ///< shares its keys with the next four
    int maxIce = 0;
    int maxStone = 0;
    int stonePeriod = 0;
    int icePeriod = 0;
    int keyTarget = 0;
    int iceLeft = 0;
    int stonesLeft = 0;
    int beadTarget = 0;
};

/// A stage's level data, checked: every code is valid, every table fits the board, the moves are those of a stage
/// that ends, and the spawn weights give two colours or more.
struct StageDocument {
    CellTable<std::optional<int>> tiles;  ///< the starting code; nothing where the document has no such row
    CellTable<bool> spawnCells{};
    CellTable<int> iceLayers{};
    CellTable<KeyRole> keyRoles{};
    CellTable<TileKind> regions{};

    int stageType = 0;  ///< 1: upside down
    int moves = 10;
    StarScores starScore = kDefaultStarScores;
    MissionObjects objects;
    SpawnWeights objectProbability{};
    int maxKeyTotal = 0;
    int maxKeyOnBoard = 0;
    std::array<bool, kItemLockCount> itemLock{};  ///< true means that the item may be used
    StageMessage startMessage;                    ///< with "<p>" turned into line breaks
    StageMessage failMessage;

    /// The mission that the objects ask for, unless darkness lies on the board, which replaces it.
    Mission mission() const;
};

/// Reads the Base64 text of a stage's JSON. Prints "Error parsing" and gives nothing when it is not JSON.
std::optional<StageDocument> readStageDocument(const std::string& base64);

/// The Base64 text of the stage that is played when the server has sent none.
std::string builtInStageDocument();

}  // namespace veloria
