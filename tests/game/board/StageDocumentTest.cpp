/*
 * Each test hands a few JSON members to a local helper that completes the document, encodes it and
 * runs it through the stage reader, then compares fields of the result. Settings left out take
 * their defaults, so a test names just those it is about. The cases cover repeated objects, values
 * of the wrong type or range, the fallback for spawn weights and the choice of the mission.
 */
#include "game/board/StageDocument.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "game/app/Cipher.h"

namespace veloria {
namespace {

// Takes members without the outer braces. value() throws if the reader refuses the document, which
// ends the test as a failure.
StageDocument read(const std::string& members) { return readStageDocument(base64_encode("{" + members + "}")).value(); }

TEST(StageDocument, TheLastObjectOfASettingWinsExceptForTheKeyQuota) {
    const StageDocument stage = read(R"("maxKeyCount":[{"1":5,"2":2},{"1":1,"2":1}],
        "StarQuest":[{"0":10,"1":20,"2":30},{"0":40,"1":50,"2":60},7],
        "itemSetting":[{"ingame_lock_item0":1},{"ingame_lock_item3":2}])");
    // The quota stays at 5 and 2 from the first object although 1 and 1 follow.
    EXPECT_EQ(stage.maxKeyTotal, 5);
    EXPECT_EQ(stage.maxKeyOnBoard, 2);
    EXPECT_THAT(stage.starScore, testing::ElementsAre(40, 50, 60));
    // The second object replaces the first instead of adding to it, or lock 0 would still be set.
    EXPECT_THAT(stage.itemLock, testing::ElementsAre(false, false, false, true, false));
    EXPECT_EQ(stage.moves, 10);
}

TEST(StageDocument, WhatDoesNotFitTheBoardIsMadeHarmless) {
    const StageDocument stage = read(R"(
        "tiles":[{"1":5},{"1":4},{},{},{},{},{},{},"no row",{"1":100,"2":149,"3":-1,"4":"3","5":2.5,"10":1}],
        "createIcePostion":[{"1":9,"2":-2}], "createRegionPostion":{"1":1}, "StarQuest":3)");
    // Rows count from the end of the list: the tenth entry is row 0, the second is row 8, and the
    // first, with its 5, falls off the board. In row 0 the 100 is kept, 149 and -1 turn into 98,
    // and the text "3" and the fraction 2.5 turn into 0.
    EXPECT_THAT(std::vector(stage.tiles.begin(), stage.tiles.begin() + 5), testing::ElementsAre(100, 98, 98, 0, 0));
    EXPECT_EQ((stage.tiles[Cell{1, 0}.index()]), std::nullopt);
    EXPECT_EQ((stage.tiles[Cell{8, 0}.index()]), 4);
    EXPECT_EQ(stage.iceLayers[0], 5);
    EXPECT_EQ(stage.iceLayers[1], 0);
    EXPECT_THAT(stage.starScore, testing::ElementsAre(100, 120, 130));
    EXPECT_FALSE(readStageDocument(base64_encode("{\"tiles\":[")));
}

TEST(StageDocument, AMoveCountBeyondAnyStagesIsBroughtWithinBounds) {
    // Numbers are held between 0 and 99. A count written as text gives 0, not the 10 of a stage
    // without a mission type.
    const std::pair<const char*, int> cases[] = {{"25", 25},         {"0", 0},           {"1000000", 99},
                                                 {"2147483647", 99}, {"-2147483648", 0}, {"\"25\"", 0}};
    for (const auto& [count, moves] : cases) {
        EXPECT_EQ(read(fmt::format(R"("MissionType":[{{"count":{}}}])", count)).moves, moves) << count;
    }
}

TEST(StageDocument, SpawnWeightsOfFewerThanTwoColoursGiveWayToTheBoardsColoursOrAllSix) {
    constexpr auto kFourColours = R"("tiles":[{"1":0,"2":11,"3":23,"4":4,"5":98,"6":99,"7":30,"8":64}],)";
    const SpawnWeights kBoardsColours{100, 0, 0, 100, 0, 0, 0, 0, 0, 100, 0, 0, 100};
    const SpawnWeights kAllColours{100, 0, 0, 100, 0, 0, 100, 0, 0, 100, 0, 0, 100, 0, 0, 100};
    // Key n sets weight n - 1. A lone {"3":50} is dropped for the fallback, while {"1":1,"9":60}
    // covers two colours and stays as it is. Weights 17, 20 and 21 outlive the fallback, which
    // fills in the colours around them.
    const struct {
        std::string members;
        SpawnWeights weights;
    } cases[] = {
        {R"("createObjectProbabillty":[{}])", kAllColours},
        {"", kAllColours},
        {R"("createObjectProbabillty":{"1":50,"4":50})", kAllColours},
        {R"("createObjectProbabillty":[{"1":"50","4":"50"}])", kAllColours},
        {std::string(kFourColours) + R"("createObjectProbabillty":[{"1":-5,"4":-5,"7":-5}])", kBoardsColours},
        {std::string(kFourColours) + R"("createObjectProbabillty":[{"3":50}])", kBoardsColours},
        {std::string(kFourColours) + R"("createObjectProbabillty":[{"20":100,"17":2,"21":9}])",
         {100, 0, 0, 100, 0, 0, 0, 0, 0, 100, 0, 0, 100, 0, 0, 0, 2, 0, 0, 100, 9}},
        {R"("tiles":[{"1":99,"2":99,"3":99,"4":99,"5":99,"6":99,"7":98,"8":98,"9":3}],)"
         R"("createObjectProbabillty":[{"10":60}])",
         kAllColours},
        {R"("createObjectProbabillty":[{"1":1,"9":60}])", {1, 0, 0, 0, 0, 0, 0, 0, 60}},
    };
    for (const auto& [members, weights] : cases) {
        EXPECT_EQ(read(members).objectProbability, weights) << members;
    }
}

TEST(StageDocument, TheMissionFollowsTheStrongestRule) {
    using enum MissionKind;
    // Each entry closes the array itself, so that the last two can add a region member after it.
    // Regions beat the mission object, and their count is the number of cells holding 1 or 2: the
    // cell with 3 is left out, and a single 2 makes the darkness dirty.
    const std::pair<const char*, Mission> cases[] = {
        {R"({"6":3}])", {None, 0}},
        {R"({"10":3}])", {Beads, 3}},
        {R"({"10":3,"9":6}])", {Stones, 6}},
        {R"({"9":6,"5":2}])", {GrowingStones, 6}},
        {R"({"9":6,"5":2,"8":4}])", {Ice, 4}},
        {R"({"8":4,"6":3}])", {GrowingIce, 4}},
        {R"({"8":4,"6":3,"7":2}])", {Keys, 2}},
        {R"({"7":2},{"10":1}])", {Beads, 1}},
        {R"({"7":9}],"createRegionPostion":[{"1":1,"2":1,"3":3}])", {Darkness, 2}},
        {R"({"7":9}],"createRegionPostion":[{"1":1},{"1":2,"2":1}])", {DirtyDarkness, 3}},
    };
    for (const auto& [members, mission] : cases) {
        EXPECT_EQ(read(std::string(R"("MissionObject":[)") + members).mission(), mission) << members;
    }
}

TEST(StageDocument, MessagesOfAnyLengthGetTheirLineBreaks) {
    const std::string longLine(20000, 'a');
    const StageDocument stage = read(R"("npcSetting":[{"stageStartNpcIndex":1,"stageStartNpcMsg":")" +
                                     base64_encode("<p>안녕<p>" + longLine + "<p>") + R"("}])");
    EXPECT_EQ(stage.startMessage.npcIndex, 1);
    // Comparing inside EXPECT_TRUE keeps a failure from printing 20000 characters.
    EXPECT_TRUE(stage.startMessage.text == "\n안녕\n" + longLine + "\n");
    EXPECT_EQ(stage.failMessage.text, "");
}

}  // namespace
}  // namespace veloria
