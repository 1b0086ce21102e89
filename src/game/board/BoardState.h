#pragma once

#include "game/board/StageDocument.h"

namespace veloria {

/// `selectedItem` of the shuffle hammer, which takes no target.
constexpr int kShuffleItem = 3;

/// A shuffle gives up, and the stage ends, once `reshuffleCount` has passed this.
constexpr int kMaxReshuffles = 100;

/// The grids, flags and counters through which the board and the stage rules work together, with their values at
/// the start of a stage. The caps, periods and targets of the stage's obstacles come from `MissionObjects`.
struct BoardState : MissionObjects {
    BlockGrid blocks;
    TileGrid tiles;

    // From the stage document.
    int stageType = 0;  ///< 1: blocks rise, and keys are souls in bubbles
    int movesLeft = 10;
    StarScores starScore = kDefaultStarScores;
    MissionKind missionKind = MissionKind::None;
    int missionCount = 0;
    SpawnWeights objectProbability{};
    int maxKeyTotal = 0;
    int maxKeyOnBoard = 0;
    std::array<bool, kItemLockCount> itemLock{};  ///< true means that the item may be used

    // Counted during play.
    int score = 0;            ///< raw; the player sees twenty times as much
    int turnRemoveCount = 0;  ///< blocks removed since the last swap
    int keysOnBoard = 0;
    int keysCollected = 0;
    int beadsCreated = 0;
    int beadsFound = 0;
    int darkTileCount = 0;
    int dirtyDarkTileCount = 0;
    int darkTilesAtTurnStart = 0;  ///< tiles of dirty darkness when the last swap began
    int idleSeconds = 0;           ///< since the last input or change on the board; drives the hints
    int reshuffleCount = 0;        ///< shuffles in a row that left no move

    // The selection. `BoardLayer::forgetBlock` clears each pointer when its block leaves.
    int selectedIndex = -1;
    BlockSprite* m_srcBlock = nullptr;
    BlockSprite* m_destBlock = nullptr;
    BlockSprite* itemTargetBlock = nullptr;  ///< the block with the glow
    BlockSprite* swapBlockA = nullptr;       ///< the last accepted swap: a new special appears on one of the two
    BlockSprite* swapBlockB = nullptr;

    // Set by the board.
    bool boardReadyFlg = false;
    bool gameStartFlg = false;
    bool dropStartFlg = false;    ///< one second after the start: matches are looked for
    bool boardBusyFlg = true;     ///< anyone may set it; the update clears it once no block animates
    bool touchEnableFlg = true;   ///< the opposite, as of the last update
    bool blockMovingFlg = false;  ///< the last gravity step moved something, or found the board held
    bool shuffleIngFlg = false;
    bool catStageFlg = false;
    int gravityPause = 0;  ///< ticks of 0.01 s for which gravity rests

    // Set by the board, cleared by the stage rules.
    bool runTurnIngFlg = false;  ///< a swap and its cascade are running
    bool catTurnFlg = false;     ///< the refill waits for a cat
    bool npcMsgFlg = false;      ///< the start message is up

    // Set by the stage rules.
    bool pauseFlg = false;
    bool itemModeFlg = false;  ///< an item's target is being chosen
    bool itemRequestFlg = false;
    bool itemBuyFlg = false;
    int selectedItem = 0;
    bool gameOverFlg = false;  ///< the end sequence has started
    bool gameEndFlg = false;
    bool clearFlg = false;
    bool failPopupFlg = false;
    bool finishAniFlg = false;
    bool bonusTimeFlg = false;

    bool isUpsideDown() const { return stageType == 1; }
};

}  // namespace veloria
