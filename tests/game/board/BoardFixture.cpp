/*
 * Gives the board tests a playable board with simple rules and the steps they share. A test opens
 * a stage document, which builds a BareBoard, then swaps and waits until the board is still and
 * free of faults. During play the board calls back into BareBoard, which counts the move, wears
 * down ice and stones, and polls until the turn is over. OutcomeTest runs this whole path for each
 * row of the tables that other tests supply.
 */
#include "game/board/BoardFixture.h"

namespace veloria {

BareBoard::BareBoard() {
    // The texts here are placeholders; once a stage is open, the same tags carry its own moves and
    // mission.
    add(label("0", 26), {.at = {33, screenHeight() - 27}, .z = 11, .tag = BoardTag::kMovesLabel});
    add(sprite("104.png"), {.at = missionIconPoint(), .z = 10, .tag = BoardTag::kMissionIcon});
    add(label("x 0", 14), {.at = missionIconPoint() + Vec2{35, 0}, .z = 10, .tag = BoardTag::kMissionLabel});
    initBoard();
    goNPCMent();
}

// Item 0 meets neither condition and so takes the target alone.
void BareBoard::hammer(int item, BlockSprite* target) {
    if (item == 1) SP_Up_Down_Left_Right_bumb_Block_Skill(target);
    if (item == 2) {
        target->set_Big_bum_4G_Bumb_change_TypeFlg(true);
        SP_Tambo_bumb_and_bumb_run_Block_Skill(target);
    }
    target->setIgnoreCheck(true);
    removeBlock();
}

void BareBoard::TurnOffSwapBlock() {
    --movesLeft;
    quietTicks = 0;
    schedule(&BareBoard::turnEndTick, 0.2);
}

void BareBoard::turnEndTick() {
    const auto isBusy = [](const BlockSprite& block) { return block.actionCount() > 0 || block.getIgnoreCheck(); };
    // A moving or marked block, or a run still to be claimed, sets the count back to 0. Two quiet
    // ticks in a row are needed, so a turn lasts at least 0.4 s.
    quietTicks = blocks.any(isBusy) || checkMatching() ? 0 : quietTicks + 1;
    if (quietTicks < 2) return;
    unschedule(&BareBoard::turnEndTick);
    runTurnIngFlg = false;
}

void BareBoard::iceBlockMatchBonusCallback(BlockSprite* block) {
    discardBlock(block);
    // The same block returns with one layer less: 0i2 becomes 0i1, and 0i1 becomes a free 0.
    createNewBlock(block->cell(), specialCode(block->getImgIndex(), block->get_orgSkillBlockIndex()));
    setCreateIcePostion(block->cell(), block->get_iceHp() - 1);
}

void BareBoard::stoneBlockMatchBonusCallback(BlockSprite* stone) {
    discardBlock(stone);
    lastCheckBlockRemove(stone);
    // S3 leaves S2 behind, while S1 leaves an empty cell.
    if (stone->get_stoneHp() <= 1) return;
    BlockSprite* weaker = createNewBlock(stone->cell(), stoneCode(stone->get_stoneHp() - 1));
    weaker->setIcreated(false);
    weaker->run(after(0.35, [weaker] { weaker->setIcreated(true); }));
}

void BareBoard::keyMissionFinshCallback(BlockSprite* key) {
    ++keysCollected;
    --keysOnBoard;
    key->removeFromParent();
}

BoardTest::BoardTest() {
    application.applicationDidFinishLaunching();
    for (const char* sheet : {"gui2.plist", "block.plist"}) pictures().loadSheet(sheet);
}

void BoardTest::open(const std::string& document) {
    // The document must be set first, because the board's constructor already calls initBoard.
    app().stageDocument = document;
    board = make<BareBoard>();
    board->pauseFlg = true;
    show(board);
    board->pauseFlg = false;
}

void BoardTest::start(const BoardPlan& plan) {
    open(plan.document());
    board->catTurnFlg = true;
    // Runs on the starting board wait one second before they count, so this passes that mark.
    runFor(1.1);
}

void BoardTest::play(Cell from, Cell to) {
    dragBlock(from, to);
    settle();
}

void BoardTest::settle() {
    // A failure here leaves settle at once, without the fault check.
    ASSERT_TRUE(runUntil([this] { return support::isStill(*board); })) << grid();
    EXPECT_EQ(support::findFault(*board), "") << grid();
}

TEST_P(OutcomeTest, LeavesTheseBlocksAndThisScore) {
    const Outcome& outcome = GetParam();
    start({outcome.before});
    play(outcome.from, outcome.to);
    expectGrid(outcome.after);
    EXPECT_EQ(board->score, outcome.score);
    EXPECT_EQ(board->movesLeft, BoardPlan().moves - 1);
}

}  // namespace veloria
