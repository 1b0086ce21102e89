#pragma once

#include "game/board/BlockSprite.h"
#include "game/board/BoardState.h"
#include "game/board/Chains.h"
#include "game/board/tileSprite.h"

namespace veloria {

struct Claims;

/// The type that `matchingScore` is given for the bonus of a new special.
constexpr int kBonusScoreType = 1000;

/// Where the selection's marker and ring wait while nothing is selected.
constexpr Vec2 kParkingPlace{-10000, -10000};

/// The 9 x 9 board: touches, swaps, matches, specials, gravity, hints and shuffles. A subclass supplies the rules of
/// the stage. It builds its display, calls `initBoard` and then `goNPCMent`.
///
/// A turn: a swap spends a move; the update claims groups (`IgnoreCheck`) and has them removed; a special that is
/// removed fires and claims more; gravity refills; the next updates find the cascade, until the board is still.
/// Every step waits on an action of the block it concerns, so a block that leaves takes its pending steps along.
class BoardLayer : public Layer, public BoardState {
public:
    /// The cell point: the middle of the lower edge of the cell's picture.
    Vec2 positionOfItem(Cell cell) const;
    /// The middle of the cell that holds the block, wherever the block is drawn just now.
    Vec2 cellCentre(const BlockSprite& block) const;
    /// The first block that is drawn under the point, or null.
    BlockSprite* blockOfPoint(Vec2 point) const;
    /// Where mission objects fly to.
    static Vec2 missionIconPoint() { return {screenWidth() / 2 - 12, screenHeight() - 43.4}; }

    /// Whether a run of three or more still waits on the board.
    bool checkMatching() const { return veloria::checkMatching(blocks); }
    /// Whether every block has appeared and none is on the move.
    bool isSettled() const;
    /// The tiles whose dirty darkness still counts.
    int countDirtyDarkness() const;

protected:
    // What the stage rules supply.

    /// Spends the move of an accepted swap. The turn's end must clear `runTurnIngFlg`.
    virtual void TurnOffSwapBlock() = 0;
    /// Sets `gameOverFlg` and starts the end sequence, which repeats every 0.5 s until the board is still. The
    /// blocks of the shuffle that gave up stay gathered, under `shuffleIngFlg`, until `finishShuffle` is called.
    virtual void startGameOver() = 0;
    /// `score` has changed.
    virtual void AddScoreLabel() = 0;
    /// Floats a label of `points`; `type` is the group's face code or `kBonusScoreType`.
    virtual void matchingScore(Vec2 position, int points, int type) = 0;
    /// Clears the darkness in the block's cell. The block may have left the grid, and may come more than once.
    virtual void checkDarkTile(BlockSprite* block) = 0;
    /// Makes the tile dirty darkness, counts it and shows it (`tileSprite::showDarkness`).
    virtual void createDarkTile(tileSprite* tile) = 0;
    /// A layer of the block's ice has broken: replace the block with one that has a layer less.
    virtual void iceBlockMatchBonusCallback(BlockSprite* block) = 0;
    /// The stone was hit: replace it with a weaker one, or take it away.
    virtual void stoneBlockMatchBonusCallback(BlockSprite* stone) = 0;
    /// A key, out of the grid already, has reached the mission icon: count it and remove its node.
    virtual void keyMissionFinshCallback(BlockSprite* key) = 0;
    /// In item mode the player has aimed at `target`, which is `m_srcBlock` by now.
    virtual void selectItemBlock(BlockSprite* target) = 0;
    /// `itemLock` has been read.
    virtual void changeItemMenuReset() = 0;
    /// Opens the start message. The board then rests until the rules clear `npcMsgFlg`.
    virtual void showStartMessage(const StageMessage& message) = 0;

    // What the stage rules use.

    /// Seeds the spawn rolls, clears the colour-bomb locks, adds the selection's marker and ring, builds the board of
    /// `GameApp::stageDocument` and listens for touches. Dresses the moves label, the mission icon and the mission
    /// label (`BoardTag`) where they exist.
    void initBoard();
    /// Starts play: gravity, the update, hints.
    void goNPCMent();

    /// Puts a new block at rest in an empty cell. Null for the codes of an empty cell and of a hole.
    BlockSprite* createNewBlock(Cell cell, int code);
    /// Freezes the block of the cell, unless there is none, it is a filler or `layers` is 0.
    void setCreateIcePostion(Cell cell, int layers);
    /// Draws the code of a new block for that cell from the stage's weights.
    int mappingBlockIndex(Cell cell) const;

    /// Takes the block out of the grid and of the selection; its node stays. Call it whenever a block leaves.
    void forgetBlock(BlockSprite* block);
    /// Forgets the block and removes its node, with no effect and no score.
    void discardBlock(BlockSprite* block);

    /// The removal pass: deletes every claimed block that no skill owns. A call from within one does nothing, and
    /// what it would have deleted waits for the next.
    void removeBlock();
    /// Claims the block and deletes it at once, so that a special fires.
    void changeBlockIgnoreCallback(BlockSprite* block);
    /// What every removal earns: a hit on the neighbours, the darkness beneath, one point.
    void lastCheckBlockRemove(BlockSprite* block);

    /// Clears the block's row and column and claims the block.
    void SP_Up_Down_Left_Right_bumb_Block_Skill(BlockSprite* block);
    /// Shakes the board, and 0.35 s later clears the block's eight neighbours.
    void SP_Tambo_bumb_and_bumb_run_Block_Skill(BlockSprite* block);

    /// The sound of a block of that code turning special, at most once in 0.17 s.
    void changeBlockSoundCallback(int code);

    /// Makes the block the selection and the item target, and gives it the glow.
    void selectBlock(BlockSprite* block);
    /// Parks the marker and the ring and takes the glow off `m_srcBlock`, which stays set.
    void UnSelectedBlock();

    /// The shuffle without its banner: sets `shuffleIngFlg`, gathers the blocks and has them dealt a second later.
    void gatherForShuffle();
    /// Deals the gathered blocks anew until a move exists and sends them back, or gives up and ends the stage.
    void runShuffle();
    /// Sends the gathered blocks back to their cells as they are dealt now, and ends the shuffle a second later.
    void finishShuffle();

    /// Recomputes `touchEnableFlg` and looks for matches.
    void update(float seconds) override;

private:
    // Setup.cpp, Frame.cpp
    void addSelectionMarkers();
    void initMatrix();
    void applyRules(const StageDocument& stage);
    void buildCells(const StageDocument& stage);
    void createAndTile(Cell cell, int code);
    BlockSprite* addBlock(Cell cell, int code, int z);
    void hideBeads();
    void dressStage(const StageDocument& stage);
    void showMission();
    void settingTile();

    // Touch.cpp
    bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 point);
    void onTouchEnded(Vec2 point);
    bool passesInputGate();
    bool isSelectable(const BlockSprite& block) const;
    template <class Test>
    BlockSprite* nearestBlock(Vec2 point, float reach, Test test) const;
    BlockSprite* partnerAt(Vec2 point, float deadZone, float reach) const;
    void refuseTouch(Vec2 point);
    void selectAt(Vec2 point);
    void parkSelection();

    // Swap.cpp, Combinations.cpp
    struct Swap {
        static constexpr float kSlideSeconds = 0.18;

        BlockSprite* source;
        BlockSprite* partner;
        Vec2 from;  ///< the source's cell point before the swap
        Vec2 to;
    };
    void swapBlock();
    void acceptSwap(const Swap& swap, float popSeconds);
    void swingBack(const Swap& swap);
    static void swapEndZorderCallback(BlockSprite* block);
    bool combineSpecials(const Swap& swap);
    void combineColourBomb(const Swap& swap);
    void combineBombs(const Swap& swap);
    void combineLines(const Swap& swap);
    void combineWithFlyer(const Swap& swap);
    void fuse(const Swap& swap);
    void fireAfter(BlockSprite* origin, float seconds);
    void dropAfter(BlockSprite* block, float seconds);

    // MatchLoop.cpp
    bool maySearch() const;
    void checkAndRemoveChain();
    void collectKey(BlockSprite* key);
    void announce(const Claims& claims);
    void showPoints(const BlockSprite& block, int points, int type);
    void comboSoundSet();
    void comboSoundSetRun();
    void comboSoundClearTick() { comboSoundFlg = false; }

    // Removal.cpp
    void deleteBlock(BlockSprite* block);
    void breakIce(BlockSprite* block);
    void hitStone(BlockSprite* stone);
    void firePayload(BlockSprite* block);
    void slideToPullCell(BlockSprite* block);
    void actionEndCallback(BlockSprite* block);
    void actionEndSecCallback(BlockSprite* block);
    void removeBlockCallback(BlockSprite* block);
    void hitSurroundings(BlockSprite* block);
    void explodeBlock(BlockSprite* block);
    void roundMatchingBlock(BlockSprite* block);
    void addScore(int points);

    // SpecialCreation.cpp
    void makeSpecial(BlockSprite* block);
    void makeFlyerCombination(BlockSprite* flyer);
    void transform(BlockSprite* block, SkillKind kind);
    void changeBlockSoundTick() { changeBlockSoundFlg = false; }

    // SkillDispatch.cpp, BombSkills.cpp, LineSkills.cpp
    void checkBumbSpBlock(BlockSprite* block);
    void checkingSpBlockSkill(BlockSprite* block);
    void SP_remove_Block_Skill(BlockSprite* block);
    void leaveWhenSkillsEnd(BlockSprite* block);
    void SP_bumb_Block_Step1_Skill(BlockSprite* bomb);
    void SP_bumb_Block_Skill(BlockSprite* bomb);
    void SP_matching_bumb_skill(BlockSprite* bomb);
    void SP_bumb_and_bumb_run_Block_Skill(BlockSprite* block);
    void SP_bumb_and_bumb_2_Block_Skill(BlockSprite* block);
    void SP_Tambo_bumb_and_bumb_2_run_Block_Skill(BlockSprite* block);
    void SP_matching_Up_Down_skill(BlockSprite* block);
    void SP_matching_Left_Right_skill(BlockSprite* block);
    void SP_Up_Down_bumb_Block_Skill(BlockSprite* block);
    void SP_Left_Right_bumb_Block_Skill(BlockSprite* block);
    void SP_Big_Up_Down_Left_Right_bumb_Block_Skill(BlockSprite* block);
    /// Whether the blocks that a sweep has taken are closed to every other skill until their turn comes.
    enum class SweepHold { Exclusive, Shared };
    void sweepLine(BlockSprite* centre, Cell axis, SweepHold hold);
    void endSweep(BlockSprite* block);

    // ColourBomb.cpp
    void SP_5_Block_Die(BlockSprite* bomb);
    void SP_5_Block_Skill(BlockSprite* bomb);
    void SP_5_Block_Skill_run_all_block(BlockSprite* bomb);
    void convertTarget(BlockSprite* bomb, BlockSprite* target);
    void doomTarget(BlockSprite* bomb, BlockSprite* target);
    void SP_5_Block_Skill_Die_run(BlockSprite* target);
    void SP_5_Block_Skill_run_end_callback(BlockSprite* bomb);

    // Flyer.cpp
    void SP_Tambo_Block_Skill(BlockSprite* flyer);
    void SP_Tambo_Block_Skill_RUN(BlockSprite* flyer);
    void SP_Tambo_Kill_block(BlockSprite* flyer, BlockSprite* target);
    void SP_Tambo_Change_Block_Style(BlockSprite* target);

    // Gravity.cpp
    void pauseGravity(int ticks);
    void moveBlockStartTick();
    void dropStartTick() { dropStartFlg = true; }
    void moveBlock();
    bool isVacant(Cell cell) const { return tiles[cell] && !blocks[cell]; }
    bool isSpawnCell(Cell cell) const { return tiles[cell] && tiles[cell]->getIsCreateBlockPointFlg(); }
    bool isFedFromAbove(Cell cell) const;
    void fallStraight();
    void slideDown();
    void refillFromAbove();
    bool riseStraight();
    void refillFromBelow();
    void slideUp();
    BlockSprite* New_createAndDropBlock(Cell spawn, Cell target, int stackIndex);
    void moveBlockTypeA(BlockSprite* block, Cell to, int rows, float secondsPerRow);
    void moveBlockTypeB(BlockSprite* block, Cell to);
    void sendBlock(BlockSprite* block, Cell to, float seconds);
    void movingEndCallbackB(BlockSprite* block);

    // Hints.cpp, Shuffle.cpp
    void hintTick();
    bool findHint(bool showHint);
    bool mayAnimateIdly() const;
    void idleAni(BlockSprite* block);
    void stopIdleAni(BlockSprite* block);
    void idleTick();
    void shuffle();
    void shuffleTick();
    void shuffleEndTick();

    float cellWidth = 0;
    Vec2 boardOrigin;
    int nextBlockUid = 1;
    int matchSoundIndex = 1;
    bool comboSoundFlg = false;  ///< set for 0.3 s after a claim, which gives a cascade its rhythm
    bool changeBlockSoundFlg = false;
    bool removeBlockIngFlg = false;
};

}  // namespace veloria
