/*
 * Checks how a stage document becomes a board, before much of it is played. Each test sets what it
 * needs on the application, opens a document and then reads the grid, the counted pictures, the
 * labels or the counters. State kept on the application outlives a board, so the tests also cover
 * what a new stage must reset and what it must take from there. Documents that cannot be used are
 * covered as well.
 */
#include "game/app/Cipher.h"
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

// Counts the sprites that show exactly this picture, wherever findAll finds them, so markers and
// frame pieces can be checked without knowing their parents.
std::ptrdiff_t countPictures(const std::string& name) {
    return std::ranges::count(support::Harness::findAll<Sprite>(), name, &Sprite::pictureName);
}

TEST_F(BoardTest, WithoutADocumentTheBuiltInStageIsPlayed) {
    open("");
    EXPECT_THAT(grid(), testing::StartsWith("# 2 4 4 5 4 4 "));
    EXPECT_THAT(grid(), testing::EndsWith("2 3 2 3i3 5i3 4i3 4 2 3\n3 2 4 3 4i3 2 3 4 2\n"));
    EXPECT_EQ(countPictures("drop_start.png"), 8);
    // The board's constructor put a 0 here, so the 10 shows that the stage filled it in.
    EXPECT_EQ(board->child<Label>(BoardTag::kMovesLabel)->text(), "10");
    EXPECT_EQ(board->child<Label>(BoardTag::kMissionLabel)->text(), "x 4");
    EXPECT_EQ(board->child<Sprite>(BoardTag::kMissionIcon)->pictureName(), "102_0.png");
    EXPECT_EQ(board->blockOfPoint(at({3, 4})), (board->blocks[{3, 4}]));
    // The cell {8, 0} is the top left corner, the hole that begins the grid's text, so a touch
    // there finds no block.
    EXPECT_EQ(board->blockOfPoint(at({8, 0})), nullptr);
    screenshot("board_built_in");
}

TEST_F(BoardTest, AnUnreadableDocumentLeavesAnEmptyBoardThatDoesNoHarm) {
    // The text decodes well, but what comes out cannot be parsed. The drag and the six seconds,
    // longer than the wait for a hint, must then pass without touching blocks that do not exist.
    open(base64_encode("not JSON"));
    dragBlock({4, 4}, {4, 5});
    runFor(6);
    EXPECT_EQ(grid(), "");
    EXPECT_FALSE(board->boardReadyFlg);
}

TEST_F(BoardTest, ANewStageClearsTheLocksOfAnAbandonedColourBomb) {
    start({"* 1 . 1"});
    // Drags without settling, so the board is replaced while the colour bomb still holds its lock
    // on the application.
    dragBlock({0, 0}, {0, 1});
    ASSERT_TRUE(app().colourBombInputLock);
    start({". . 0\n 0 0 ."});
    play({1, 2}, {0, 2});
    // The three could not have been swapped if the old lock still held.
    EXPECT_EQ(board->score, 3);
}

TEST_F(BoardTest, BeadsHideOnlyInPlainIceAndIceDisarmsATimeBomb) {
    open(BoardPlan{.grid = "0i1 1bi1 Ki2 2 3i2", .objects = {{10, 3}}}.document());
    // The iced 0 and the iced 3 take a bead. The special, the key and the block without ice are
    // passed over.
    expectGrid("=114i1 1bi1 Ki2 2 =114i2");
    open(BoardPlan{"=135i1"}.document());
    // Under ice the time bomb is opened as a plain 0, and so it has no counter either.
    expectGrid("0i1");
    EXPECT_FALSE((board->blocks[{0, 0}]->child(BlockTag::kCountLabel)));
}

TEST_F(BoardTest, TheFrameIsRoundedOnlyWhereTheOutlineTurnsOutward) {
    app().specialStageMode = true;
    open(BoardPlan{"0 1 2 # 3\n 3 # 4\n 5 0 1"}.document());
    // The blocks form a ring of eight cells and a single cell apart from it. Each has four outward
    // corners, which makes two of each kind, and the hole inside the ring adds none.
    for (int corner = 1; corner <= 4; ++corner) EXPECT_EQ(countPictures(fmt::format("png/tile_12_{}.png", corner)), 2);
    EXPECT_EQ(countPictures("png/tile_11_0.png"), 16);
}

TEST_F(BoardTest, TheFirstTwoStagesSpeakOnlyDuringTheirLesson) {
    const std::string document =
        BoardPlan{.grid = "0\n _", .more = R"("npcSetting":[{"stageStartNpcMsg":")" + base64_encode("go") + R"("}])"}
            .document();
    // Stage 1 speaks in lesson 1 and stage 2 in lesson 2; stage 3 speaks although its lesson is
    // neither.
    for (auto [stage, lesson, speaks] :
         {std::tuple{1, 1, true}, {1, 3, false}, {2, 1, false}, {2, 2, true}, {3, 9, true}}) {
        app().playStage = stage;
        app().tutorialIndex = lesson;
        open(document);
        step();
        EXPECT_EQ(board->startMessage, speaks ? "go" : "");
        // The 0 starts above a gap. It falls within this one step when there is no message, and
        // otherwise the gap stays.
        EXPECT_EQ((board->blocks[{0, 0}] == nullptr), speaks) << "gravity waits for the message";
    }
}

TEST_F(BoardTest, AStageShowsItsMarkersDarknessAndMonster) {
    app().playStage = 1000;
    open(BoardPlan{.grid = "#  0<   1    2<   3    4    5    0<   #\n"
                           "0| 1-   2b   3f   *    K    S1   S3   S5\n"
                           "1d 2d   3d   4D   5D   0i1  1i3  2i5  =114i1\n"
                           "=115 =116 =117 =120 =125 =130 =138 =141 =146\n"
                           "#  3>   4    5    #    0    1    2>   #",
                   .upsideDown = true}
             .document());
    // Holds the board still, so that the counts and the picture show the stage as it was opened.
    board->pauseFlg = true;
    EXPECT_TRUE(board->child<ParticleSystem>(BoardTag::kUpsideDownSky));
    // The plan marks three tiles with d and two with D, and each kind has its own count.
    EXPECT_EQ(board->darkTileCount, 3);
    EXPECT_EQ(board->countDirtyDarkness(), 2);
    // The two cells marked > are entries for keys, and the three marked < are exits.
    EXPECT_EQ(countPictures("key_start.png"), 2);
    EXPECT_EQ(countPictures("key_end.png"), 3);
    EXPECT_EQ(board->child(BoardTag::kMissionIcon)->y(), BoardLayer::missionIconPoint().y);
    EXPECT_NEAR(board->child(BoardTag::kMissionIcon)->x(), BoardLayer::missionIconPoint().x + 17, 0.3);
    runFor(5);
    screenshot("board_every_piece");
}

}  // namespace
}  // namespace veloria
