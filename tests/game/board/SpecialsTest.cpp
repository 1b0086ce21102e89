/*
 * Checks what specials clear, alone, in chains and in pairs. The table goes through OutcomeTest
 * with the refill held back, so an underscore marks a cell left empty once the blocks have fallen.
 * Scores can be traced by hand: ColumnLine clears three matched blocks and three more of its
 * column, 6 in all, and BombAndLine clears three rows and three columns of a board of five by
 * five, 15 + 15 - 9 = 21. The remaining tests watch what a final grid cannot show, such as timing,
 * sounds, locks, the pause of gravity and effects left behind.
 */
#include "game/board/BoardFixture.h"

namespace veloria {
namespace {

// clang-format off
const Outcome kSpecials[] = {
    {"ColumnLine",
     ".   .   .\n"
     ".   .   0\n"
     "0|  0   .\n"
     ".   .   .\n",
     {2, 2}, {1, 2},
     "_   _   _\n"
     "_   .   .\n"
     "_   .   .\n"
     "_   .   .\n", 6},
    {"RowLinePassesOverKeysAndInertObjects",
     "0   .   .   .   .\n"
     ".   0   .   .   .\n"
     "0-  K   =7  .   .\n",
     {1, 1}, {1, 0},
     "_   .   .   _   _\n"
     "_   .   .   .   .\n"
     "_   K   =7  .   .\n", 5},
    {"LineSetsOffAnotherLine",
     "0   .   .\n"
     ".   0   .\n"
     "0-  .   1|\n",
     {1, 1}, {1, 0},
     "_   _   _\n"
     "_   .   _\n"
     "_   .   _\n", 7},
    {"BombBlastsTwice",
     ".   .   .\n"
     ".   .   .\n"
     "0   .   .\n"
     ".   0   .\n"
     "0b  .   .\n",
     {1, 1}, {1, 0},
     "_   _   .\n"
     "_   _   .\n"
     "_   _   .\n"
     "_   _   .\n"
     ".   .   .\n", 8},
    {"LineAtThePullCellFiresAndIsReplaced",
     ".   2-  .   .   .\n"
     "2   .   2   2   .\n"
     ".   .   .   .   .\n",
     {2, 1}, {1, 1},
     "_   .   _   _   _\n"
     ".   2|  .   .   .\n"
     ".   .   .   .   .\n", 9},
    {"ColourBombClearsItsPartnersColour",
     "1   2   .   1\n"
     "*   1   .   1i2\n",
     {0, 0}, {0, 1},
     "_   _   .   _\n"
     "_   2   .   1i1\n", 5},
    {"TwoColourBombsClearAllButKeysAndFixedObstacles",
     "1   .   .   K   .\n"
     "*   *   S1  2   =34\n",
     {0, 0}, {0, 1},
     "_   _   _   _   _\n"
     "_   _   _   K   =34\n", 8},
    {"ColourBombAndRowLineMakeAColumnThenARow",
     ".   .   .   .   3\n"
     ".   .   .   .   .\n"
     ".   .   .   3   .\n"
     "*   3-  .   .   .\n",
     {0, 0}, {0, 1},
     "_   _   _   _   _\n"
     "_   _   .   _   .\n"
     ".   .   .   _   .\n"
     ".   .   .   _   .\n", 10},
    {"ColourBombTakenByALineClearsThatColour",
     "0   .   1   0\n"
     ".   0   .   .\n"
     "0-  .   *   1\n",
     {1, 1}, {1, 0},
     "_   _   _   _\n"
     "_   .   1   _\n"
     "_   .   .   .\n", 7},
    {"LineAndLine",
     ".   .   .   .\n"
     ".   0|  .   .\n"
     ".   1-  .   .\n"
     ".   .   .   .\n",
     {1, 1}, {2, 1},
     "_   _   _   _\n"
     ".   _   .   .\n"
     ".   _   .   .\n"
     ".   _   .   .\n", 7},
    {"BombAndLine",
     ".   .   .   .   .\n"
     ".   .   .   .   .\n"
     ".   0b  1|  .   .\n"
     ".   .   .   .   .\n"
     ".   .   .   .   .\n",
     {2, 1}, {2, 2},
     "_   _   _   _   _\n"
     "_   _   _   _   _\n"
     "_   _   _   _   _\n"
     ".   _   _   _   .\n"
     ".   _   _   _   .\n", 21},
    {"BombAndBomb",
     ".   .   .   .   .\n"
     ".   .   .   .   .\n"
     ".   .   .   .   .\n"
     "0b  1b  .   .   .\n",
     {0, 0}, {0, 1},
     "_   _   _   _   .\n"
     "_   _   _   _   .\n"
     "_   _   _   _   .\n"
     ".   .   .   .   .\n", 12},
    {"FlyerPrefersTheStone",
     "0   .   1   1\n"
     ".   0   2   2\n"
     "0f  .   1   S2\n",
     {1, 1}, {1, 0},
     "_   .   1   1\n"
     "_   .   2   2\n"
     "_   .   1   S1\n", 4},
    {"FlyerClearsTheKeysWay",
     "0   .   K   1\n"
     ".   0   2   2\n"
     "0f  .   1   1\n",
     {1, 1}, {1, 0},
     "_   .   _   1\n"
     "_   .   K   2\n"
     "_   .   1   1\n", 4},
    {"FlyerAndFlyerSendThreeStars",
     "0f  1f  .i1 .i1 .i1\n",
     {0, 0}, {0, 1},
     "_   _   .   .   .\n", 5},
    {"FlyerCarriesAColumn",
     ".   .   .   .\n"
     ".   .   .   .d\n"
     "0f  1|  .   .\n",
     {0, 0}, {0, 1},
     "_   _   .   _\n"
     ".   .   .   _\n"
     ".   .   .   _\n", 5},
    {"FlyerCarriesARowToAnIcedBlock",
     "0-  1f  .   .\n"
     ".   .   .   .i1\n",
     {1, 0}, {1, 1},
     "_   _   _   .\n"
     "_   _   .   .\n", 6},
    {"FlyerCarriesABlast",
     ".   .   .   .   .   .\n"
     ".   .   .   .   .   .\n"
     ".   .   .   .   .d  .\n"
     "0b  1f  .   .   .   .\n",
     {0, 0}, {0, 1},
     "_   _   .   _   _   _\n"
     ".   .   .   _   _   _\n"
     ".   .   .   _   _   _\n"
     ".   .   .   .   .   .\n", 11},
    {"FlyerAtThePullCellOfASquareFiresThreeStars",
     "3   .   3f  .i1 .i1\n"
     "3   3   .   .   .i1\n",
     {1, 2}, {1, 1},
     "_   _   .   .   .\n"
     "_   _   .   .   .\n", 12},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Specials, OutcomeTest, testing::ValuesIn(kSpecials), outcomeName);

TEST_F(BoardTest, AColourBombHoldsTheBoardAndItsTargetsDieInTurn) {
    start({"1 . 1 .\n * 1 . 1"});
    tap(at({0, 0}));
    tap(at({0, 1}));
    // The tap has already run a frame, so the clock is set back by one to measure from the swap.
    const float swapped = now() - kFrameSeconds;  // the frame of the tap
    std::vector<float> deaths;
    // The lock marks the time the colour bomb is at work; five seconds bound the loop if it never
    // opens.
    while (app().colourBombInputLock && now() < swapped + 5) {
        // This block stands above the 1 at {0, 3}, which is one of the targets, so it would fall
        // if gravity ran during the sweep.
        EXPECT_TRUE((board->blocks[{1, 3}])) << "nothing falls meanwhile";
        const int before = board->score;
        step();
        // Notes the time of each step that scores. Five blocks go but four times are expected,
        // since the bomb dies together with the last target.
        if (board->score > before) deaths.push_back(now() - swapped);
    }
    // The partner; then, each counted at the end of its 0.05 s fade, three targets 0.05 s apart from 0.5 + 1.35 +
    // 0.05 x 3 s on, the last together with the bomb. Within less than a frame, so that any other pace shows.
    EXPECT_THAT(deaths, testing::Pointwise(testing::FloatNear(0.01), {0.48, 2.05, 2.1, 2.15}));
    EXPECT_FALSE(app().colourBombDropLock);
}

TEST_F(BoardTest, AColourBombHandsOnBombsAndFlyers) {
    start({"3 . . . 3\n . . . . .\n . . * 3b ."});
    play({0, 3}, {0, 2});
    // One blast for each of the two 3s in the upper corners, which take over the partner's skill.
    EXPECT_EQ(timesPlayed("block_bump_2"), 2);

    start({"3 . . . 3\n .i1 . * 3f .i1"});
    play({0, 2}, {0, 3});
    EXPECT_EQ(timesPlayed("block_star_fly"), 2);
    // The colour bomb, its partner, the two 3s that fly and the two iced blocks they hit make 6.
    EXPECT_EQ(board->score, 6);
}

TEST_F(BoardTest, AColourBombInABroadCrossTakesTheColourOfTheSweepThatReachesIt) {
    // Only the row through the block above the fired bomb + line reaches the colour bomb, so it clears colour 2.
    start({"2 . . . . 0\n . . . . . .\n . . 2 . . *\n . 0b 1| . . .\n . . . . . ."});
    play({1, 1}, {1, 2});
    const auto left = [this](int colour) {
        return board->blocks.count([colour](const BlockState& block) { return block.getImgIndex() == colour; });
    };
    // The 2 in the upper left corner lies outside the cross, so it can only go by the colour bomb.
    // The 0 in the upper right corner must survive, although the bomb that was swapped is of
    // colour 0.
    EXPECT_EQ(left(2), 0) << grid();
    EXPECT_EQ(left(0), 1) << grid();
    EXPECT_FALSE(app().colourBombInputLock || app().colourBombDropLock);
}

TEST_F(BoardTest, AColourBombDoesNotCombineWithAKey) {
    start({"* K"});
    play({0, 0}, {0, 1});
    expectGrid("* K");
    // A refused swap costs nothing, unlike a swap that starts a turn.
    EXPECT_EQ(board->movesLeft, BoardPlan().moves);
}

TEST_F(BoardTest, AKeyOutlastsBothBlastsOfABomb) {
    start({"K .\n 0b ."});
    // Marks the bomb directly, so it fires without a match and no other block is claimed with it.
    board->changeBlockIgnoreCallback(board->blocks[{0, 0}]);
    settle();
    // The first blast opens the way and the key drops to the bottom, where the second blast must
    // spare it too. The 3 points are the bomb and the two plain blocks.
    expectGrid("_ _\n K _");
    EXPECT_EQ(board->score, 3);
}

TEST_F(BoardTest, APayloadDoesNotCutItsTargetsOwnSkillShort) {
    // The dark tile under the 2b draws the flyer, which brings a column line along. The bomb it
    // lands on must still set off its own blast, heard once.
    start({". . . . .\n . . . . 2bd\n 0f 1| . . ."});
    play({0, 0}, {0, 1});
    EXPECT_EQ(timesPlayed("block_bump_2"), 1);
}

TEST_F(BoardTest, ABlastClearsTheNeighboursWhateverItStartsOn) {
    for (const std::string centre : {".", ".i1", ".i2", "S1", "K"}) {
        start({". . .\n . " + centre + " .\n . . .\n"});
        board->hammer(2, board->blocks[{1, 1}]);
        settle();
        // Eight neighbours and the centre make 9, also when the centre only loses a layer of ice.
        // A key stays where it is and scores nothing, which leaves 8.
        EXPECT_EQ(board->score, centre == "K" ? 8 : 9) << centre;
    }
}

TEST_F(BoardTest, ABombWaitsOutThePause) {
    start({". .\n 0b ."});
    board->changeBlockIgnoreCallback(board->blocks[{0, 0}]);
    // Set right after the bomb is marked, so its whole delay falls into the pause. Four seconds
    // must not use any of it up, and the blast comes only after the release.
    board->pauseFlg = true;
    runFor(4);
    EXPECT_EQ(timesPlayed("block_bump_2"), 0);
    board->pauseFlg = false;
    runFor(0.6);
    EXPECT_EQ(timesPlayed("block_bump_2"), 1);
}

TEST_F(BoardTest, AFiringSpecialRaisesThePauseOfGravityButNeverLowersIt) {
    struct Case {
        const char* special;
        int pauseBefore;
        int pauseAfter;
    };
    // A flyer leaves a pause of 45 or more alone, though it raises a shorter one to 50.
    const Case cases[] = {{"0b", 0, 5},   {"0b", 30, 30}, {"0|", 0, 15}, {"1-", 30, 30},
                          {"0f", 44, 50}, {"0f", 47, 47}, {"*", 0, 50},  {"*", 60, 60}};
    for (const Case& test : cases) {
        start({std::string(test.special) + " . ."});
        board->gravityPause = test.pauseBefore;
        // Fires the special without running a frame, so the pause is read before any tick can
        // count it down.
        board->changeBlockIgnoreCallback(board->blocks[{0, 0}]);
        EXPECT_EQ(board->gravityPause, test.pauseAfter) << test.special << " at " << test.pauseBefore;
    }
}

TEST_F(BoardTest, AFlyerWithNothingToHitGivesUpAndTakesItsPartnerAlong) {
    // The one other block is plain, without ice or darkness, so neither flyer finds a target. Both
    // must still leave the board, or the turn would never come to rest.
    start({"0f 1f ."});
    play({0, 0}, {0, 1});
    expectGrid("_ _ .");
    EXPECT_EQ(timesPlayed("block_star_fly"), 0);
}

TEST_F(BoardTest, AFlyerInAFiveBecomesAColourBombThatFinishesItsSweep) {
    start({"1 . 1f . . .d 1\n 1 1 . 1 1 . ."});
    play({1, 2}, {0, 2});
    // The 1s at both ends of the upper row are no part of the five, so they can only go by the
    // sweep of the new colour bomb.
    EXPECT_FALSE(board->blocks.any([](const BlockState& block) { return block.getImgIndex() == 1; })) << grid();
}

TEST_F(BoardTest, TheFlyersAndTheColourBombsEffectsCarryTheirTag) {
    using testing::StartsWith;
    const auto taggedPictures = [this](Cell from, Cell to) {
        // The references keep the effects alive after the board has removed them. Their names can
        // then be read at the end, and a later sprite cannot take the address of an earlier one
        // and pass for it.
        std::vector<Ref<Sprite>> seen;
        dragBlock(from, to);
        // Looks at the children after every frame, because an effect may be gone long before the
        // four seconds are over.
        for (const float end = now() + 4; now() < end; step()) {
            for (const Ref<Node>& child : board->children()) {
                auto* effect = dynamic_cast<Sprite*>(child.get());
                // An effect stays for many frames but is listed once. Sprites with another tag are
                // passed over, so an effect that lost its tag would be missing from the result.
                if (effect && effect->tag() == BoardTag::kSkillEffect &&
                    std::ranges::count(seen, effect, &Ref<Sprite>::get) == 0) {
                    seen.emplace_back(effect);
                }
            }
        }
        std::vector<std::string> pictures;
        for (const Sprite* effect : seen) pictures.push_back(effect->pictureName());
        return pictures;
    };
    start({"0b 1f . . .d"});
    // Exactly these four in any order; a fifth tagged picture would fail as well.
    EXPECT_THAT(taggedPictures({0, 0}, {0, 1}), testing::UnorderedElementsAre(StartsWith("1000"), StartsWith("1000"),
                                                                              "block_star.png", "circle_ring.png"));
    start({"1 . 1\n * 1 ."});
    EXPECT_THAT(taggedPictures({0, 0}, {0, 1}), testing::ElementsAre("circle_ring.png"));
}

TEST_F(BoardTest, EffectsCleanUpAfterThemselves) {
    start({". . . . .\n . 0b 1| 2f .\n . . * 3b .\n . . S2 .i2 ."});
    // Counts the board's children that are not blocks. Blocks disappear during play and would hide
    // a leftover effect if they were counted.
    const auto scenery = [this] {
        return std::ssize(board->children()) - board->blocks.count([](auto&) { return true; });
    };
    const auto before = scenery();
    // Swaps the bomb with the line, whose broad cross reaches the flyer, the colour bomb and the
    // second bomb, so that many kinds of effect run in one turn.
    play({2, 1}, {2, 2});
    board->gameEndFlg = true;
    runFor(8);
    // After eight more seconds nothing may remain beyond the scenery that was there before the
    // swap.
    EXPECT_EQ(scenery(), before);
}

}  // namespace
}  // namespace veloria
