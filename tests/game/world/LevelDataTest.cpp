/*
 * Feeds small level documents to readLevelData and checks the stage goal, the cut scenes and the
 * refusal of unusable input. Each document passes through read(), which packs it into a server
 * reply as Base64 and hands over the parsed reply. The result is optional, so the tests that
 * expect a level call value(), which throws and fails the test if the document was refused.
 */
#include "game/world/LevelData.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "game/app/Cipher.h"

namespace veloria {
namespace {

std::optional<LevelData> read(std::string_view document) {
    // Base64 keeps the document's own quotes from ending the JSON string around it. The doubled
    // braces are fmt's way of writing single ones.
    const auto reply = fmt::format(R"({{"data":{{"gameData":{{"mapInfo":"{}"}}}}}})", base64_encode(document));
    return readLevelData(Json::parse(reply).value());
}

TEST(LevelData, GivesTheReadyPopupItsGoal) {
    // The numbers are goalType, goalCount, movesPerSpawn, goalVariant and miniMonsterMood. When
    // several goals are present, "7" wins over "8", and "8" over "9"; "6" wins over "5" for the
    // moves. Regions count fields: two fields of 1 make a goal of 2, and in the row with type 8
    // the three fields of 2 make 3, while the 1 isn't counted.
    const std::pair<const char*, std::array<int, 5>> cases[] = {
        {R"({"MissionObject":[{"9":12,"5":3}]})", {4, 12, 3, 0, 0}},
        {R"({"MissionObject":[{"10":4,"5":3}]})", {2, 4, 0, 0, 0}},
        {R"({"MissionObject":[{"5":3,"6":2}]})", {0, 0, 0, 0, 0}},
        {R"({"MissionObject":[{"8":7,"6":2}]})", {6, 7, 2, 0, 0}},
        {R"({"MissionObject":[{"9":12,"5":3,"8":7}]})", {5, 7, 3, 0, 0}},
        {R"({"MissionObject":[{"9":12,"5":3,"8":7,"6":2,"7":5}]})", {7, 5, 2, 0, 0}},
        {R"({"MissionObject":[{"9":12,"5":3,"7":5}],"MissionType":[{"type":1,"count":9}]})", {7, 5, 3, 1, 0}},
        {R"({"MissionObject":[{"10":4}],"createRegionPostion":[{"1":1,"2":1}]})", {1, 2, 0, 0, 0}},
        {R"({"MissionObject":[{"9":12,"5":3}],"createRegionPostion":[{"1":1}]})", {1, 1, 3, 0, 0}},
        {R"({"createRegionPostion":[{"1":2,"2":1},{"1":2,"9":2}]})", {8, 3, 0, 0, 0}},
        {R"({"tiles":[{"1":0},{"4":115},{"1":117}]})", {0, 0, 0, 0, 1}},
        {R"({"tiles":[{"1":117,"2":115}]})", {0, 0, 0, 0, 3}},
    };
    for (const auto& [document, expected] : cases) {
        const StageGoal goal = read(document).value().goal;
        EXPECT_EQ((std::array{static_cast<int>(goal.goalType), goal.goalCount, goal.movesPerSpawn, goal.goalVariant,
                              goal.miniMonsterMood}),
                  expected)
            << document;
    }
}

TEST(LevelData, TakesTheStepsOfACutSceneFromItsObjectsInTheirPlaces) {
    const LevelData data =
        read(R"({"cinemaCutSceneStart":[5,{"npcAct":"S","npcId":1},"I"],"cinemaCutSceneClear":[[],"O"]})").value();
    using enum CutSceneStep::Act;
    // The size must be right before the steps are read by index.
    ASSERT_EQ(data.opening.size(), 3u);
    EXPECT_EQ(std::tuple(data.opening[0].act, data.opening[1].act, data.opening[2].act), std::tuple(End, Speak, End))
        << "anything but an object is a step that ends the scene";
    EXPECT_EQ(data.opening[1].npcId, 1);
    EXPECT_TRUE(data.closing.empty()) << "so the stage has no clear cut scene";
}

TEST(LevelData, NeedsADocument) {
    // "{" is not complete JSON, while "[]" parses but holds no object.
    for (const char* document : {"", "{", "[]"}) EXPECT_FALSE(read(document)) << document;
}

}  // namespace
}  // namespace veloria
