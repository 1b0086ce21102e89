// Writes a stage in the form that the game reads.

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "server/Crypto.h"
#include "server/Json.h"
#include "server/Player.h"
#include "server/stages/Board.h"
#include "server/stages/Catalogue.h"
#include "server/stages/Story.h"

namespace server {
namespace {

/// The keys of "MissionObject".
enum MissionKey { kMostIce = 3, kMostStones, kStonePeriod, kIcePeriod, kKeys, kIcedBlocks, kStones, kBeads };

/// The keys of "createObjectProbabillty". Colour c has 1 + 3c.
enum SpawnKey { kFirstColour = 1, kColourStride = 3, kSlowTimeBombs = 17, kNewKeys = 20, kLastSpawnKey = 23 };

// Each colour in play carries this same weight. A slow time bomb's 2 is a thirtieth of it.
constexpr int kColourWeight = 60;
constexpr int kKeyWeight = 100;
constexpr int kTimeBombWeight = 2;
constexpr int kKeysAtOnce = 2;
// Written both for ice and for stones, so a change here alters the Blizzard and the Quarry stages
// alike.
constexpr int kTurnsBetweenReturns = 4;

/// One object with the keys "1" to `last`, 0 where `values` has none.
Json numbered(std::map<int, int> values, int last) {
    Json object = Json::object();
    // `values` is a copy, so operator[] may add a 0 for each key it lacks. A key above `last` is
    // dropped silently, so `last` has to be the highest key that the caller uses.
    for (int key = 1; key <= last; ++key) object.add(std::to_string(key), values[key]);
    return object;
}

// The member pointer picks the property to write. Rows keep the order of board.cells, so a board
// that was turned over needs no special care here. Keys count from 1: column 0 goes under "1".
Json layer(const Board& board, int Cell::*property) {
    std::vector<Json> rows;
    for (const auto& row : board.cells) {
        std::map<int, int> values;
        for (int column = 0; column < kSide; ++column) values[column + 1] = row[column].*property;
        rows.push_back(numbered(values, kSide));
    }
    return Json::array(rows);
}

// Fills in only the keys that the goal uses; numbered() sets the others to 0. A Blizzard with a
// count of 12 gives key 8 = 12, key 3 = 12 and key 6 = 4.
std::map<int, int> mission(Goal goal, int count) {
    switch (goal) {
        case Goal::Ice: return {{kIcedBlocks, count}};
        case Goal::Blizzard: return {{kIcedBlocks, count}, {kMostIce, count}, {kIcePeriod, kTurnsBetweenReturns}};
        case Goal::Stones: return {{kStones, count}};
        case Goal::Quarry: return {{kStones, count}, {kMostStones, count}, {kStonePeriod, kTurnsBetweenReturns}};
        case Goal::Beads: return {{kBeads, count}};
        case Goal::Keys:
        case Goal::Souls: return {{kKeys, count}};
        case Goal::Dark:
        case Goal::Blight: break;  // the game counts the dark cells itself
    }
    // Reached by the two darkness goals, whose mission is then all zeros. The switch has no
    // default, so a compiler can warn about a new goal that is left out.
    return {};
}

// Asks usesColour() just as deal() does, so these weights name the same colours as the starting
// board. Colour 2 goes under key 7 and colour 5 under 16. The keys 17 and 20 are not of the form 1
// + 3c, so they cannot overwrite a colour.
std::map<int, int> spawnWeights(const Plan& plan) {
    std::map<int, int> weights;
    for (int colour = 0; colour < kHues; ++colour) {
        if (usesColour(plan, colour)) weights[kFirstColour + kColourStride * colour] = kColourWeight;
    }
    if (plan.carriesKeys()) weights[kNewKeys] = kKeyWeight;
    if (plan.twist == Twist::Fuses) weights[kSlowTimeBombs] = kTimeBombWeight;
    return weights;
}

/// Despite its name, a "lock" of 1 makes a hammer usable. They come in with the second stage.
Json hammers(const Plan& plan) {
    // Special stages are numbered from 1000, so they get usable hammers too. The lesson at
    // kHammerStage in Story.cpp has to move along if this limit changes.
    Json setting = Json::object();
    for (int hammer = 0; hammer < Player::kHammerKinds; ++hammer) {
        setting.add(fmt::format("ingame_lock_item{}", hammer), plan.number > 1 ? 1 : 0);
    }
    return Json::array({setting});
}

// Written for every stage, even when startMessage() has nothing to say.
Json npcSetting(const Line& message) {
    return Json::record({{"stageStartNpcIndex", static_cast<int>(message.speaker)},
                         {"stageStartNpcEmotion", static_cast<int>(message.mood)},
                         {"stageStartNpcMsg", toBase64(message.text)},
                         {"stageFailNpcIndex", 0},
                         {"stageFailNpcEmotion", 0},
                         {"stageFailNpcMsg", ""}});
}

// `act` is "I" for coming in, "S" for speaking and "O" for going out.
Json cutSceneStep(const char* act, const Line& line) {
    return Json::object({{"npcId", static_cast<int>(line.speaker)},
                         {"npcPos", line.speaker == kHeroine ? "L" : "R"},
                         {"npcAct", act},
                         {"npcEmotion", static_cast<int>(line.mood)},
                         {"npcMent", toBase64(line.text)}});
}

/// Both come in, talk, and go out.
Json cutScene(const std::vector<Line>& lines) {
    // Without this, both speakers would come in and go out again on stages that have no scene.
    if (lines.empty()) return Json::array();
    // A Line made from a speaker alone has no text and the calm mood. A scene of three lines
    // becomes seven steps: two entrances, three lines and two exits, the reaper leaving first.
    std::vector<Json> steps{cutSceneStep("I", {kHeroine}), cutSceneStep("I", {kReaper})};
    for (const Line& line : lines) steps.push_back(cutSceneStep("S", line));
    for (const Speaker speaker : {kReaper, kHeroine}) steps.push_back(cutSceneStep("O", {speaker}));
    return Json::array(steps);
}

}  // namespace

std::string stageJson(int number) {
    const Plan& plan = planOf(number);
    Board board = furnishedBoard(plan);
    // Fills the cells that furnishedBoard() left undecided. The generator is seeded with the stage
    // number, which keeps the document the same at every call.
    deal(board, plan);
    // Has to come last, because furnishing and dealing work on an upright board: key exits, for
    // one, are sought at the lower end of the columns. Whole rows change places, so a cell's
    // block, ice, region and key role stay together. Lines, squares and sideways swaps survive the
    // turn, so what deal() made sure of still holds.
    if (plan.upsideDown()) std::ranges::reverse(board.cells);

    const auto [oneStar, twoStars, threeStars] = plan.starScores();
    // goalCount is a number of keys only for the goals that carry them. For the others it counts
    // ice, stones and the like, and must not be written as keys.
    const int keys = plan.carriesKeys() ? board.goalCount : 0;
    return Json::object({{"tiles", layer(board, &Cell::code)},
                         {"createBlockPostion", layer(board, &Cell::spawn)},
                         {"createIcePostion", layer(board, &Cell::ice)},
                         {"createKeyPostion", layer(board, &Cell::keyRole)},
                         {"createRegionPostion", layer(board, &Cell::region)},
                         {"maxKeyCount", Json::record({{"1", keys}, {"2", std::min(keys, kKeysAtOnce)}})},
                         {"MissionType", Json::record({{"type", plan.upsideDown() ? 1 : 0}, {"count", plan.moves}})},
                         {"StarQuest", Json::record({{"0", oneStar}, {"1", twoStars}, {"2", threeStars}})},
                         {"MissionObject", Json::array({numbered(mission(plan.goal, board.goalCount), kBeads)})},
                         {"createObjectProbabillty", Json::array({numbered(spawnWeights(plan), kLastSpawnKey)})},
                         {"npcSetting", npcSetting(startMessage(number))},
                         {"itemSetting", hammers(plan)},
                         {"cinemaCutSceneStart", cutScene(openingScene(number))},
                         {"cinemaCutSceneClear", cutScene(closingScene(number))}})
        .str();
}

// The messages inside are in Base64 already, so they end up encoded twice.
std::string stageBase64(int number) { return toBase64(stageJson(number)); }

}  // namespace server
