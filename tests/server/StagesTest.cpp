// Reads the documents as the game does, with none of the code that makes them.

#include "server/stages/Stages.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "server/Client.h"

namespace server {
namespace {

constexpr int kSide = 9;
constexpr int kHole = 100;
constexpr int kKey = 111;

/// Row 0 is where blocks come from, whichever way up the stage is.
struct Grid {
    // Row by row: the cell in row 2, column 3 is at index 2 * 9 + 3 = 21.
    std::array<int, kSide * kSide> values;

    // Anything outside the board reads as a hole, so the checks can look at neighbours of edge
    // cells without testing bounds themselves.
    int operator()(int row, int column) const {
        return row < 0 || row >= kSide || column < 0 || column >= kSide ? kHole : values[row * kSide + column];
    }
    // Counts the cells whose value lies from low to high, both included.
    int count(int low, int high) const {
        return static_cast<int>(
            std::ranges::count_if(values, [=](int value) { return value >= low && value <= high; }));
    }
};

struct Stage {
    explicit Stage(int number) : json(stageJson(number)), document(json) {}

    // Each of these members is an array whose first element holds the values under numeric keys,
    // hence the 0 in the path.
    int setting(const char* member, int key) const { return document.number(fmt::format("/{}/0/{}", member, key)); }
    int mission(int key) const { return setting("MissionObject", key); }
    int weight(int key) const { return setting("createObjectProbabillty", key); }

    Grid grid(const char* member) const {
        Grid read;
        for (int cell = 0; cell < kSide * kSide; ++cell) {
            // Turns the document's rows so that row 0 is the source side: cell 10 is read from row
            // 1, or from row 7 when the stage is upside down. Column members count from 1, so it
            // is member "2" in both cases.
            const int row = upsideDown ? kSide - 1 - cell / kSide : cell / kSide;
            read.values[cell] = document.number(fmt::format("/{}/{}/{}", member, row, cell % kSide + 1));
        }
        return read;
    }

    /// The game's mission kinds, 1 to 8.
    int kind() const {
        // The first test that holds decides, so darkness outranks all mission counts. Keys 6 and 5
        // only tell apart kinds that share key 8 or 9: with key 8 set, key 6 makes it 6 instead of
        // 5. A result of 0 means no mission was found, which checkMission rejects.
        if (regions.count(1, 2) > 0) return regions.count(2, 2) > 0 ? 8 : 1;
        if (mission(7)) return 7;
        if (mission(8)) return mission(6) ? 6 : 5;
        if (mission(9)) return mission(5) ? 4 : 3;
        return mission(10) ? 2 : 0;
    }

    // Members are initialised in the order declared here, and each one below reads from those
    // above: document needs json, and grid() needs both document and upsideDown. Moving a grid
    // above upsideDown would make it read a flag that has no value yet.
    std::string json;
    Parsed document;
    bool upsideDown = document.number("/MissionType/0/type") == 1;
    int moves = document.number("/MissionType/0/count");
    std::string message = fromBase64(document.text("/npcSetting/0/stageStartNpcMsg"));
    Grid tiles = grid("tiles");
    Grid spawns = grid("createBlockPostion");
    Grid ice = grid("createIcePostion");
    Grid keyRoles = grid("createKeyPostion");
    Grid regions = grid("createRegionPostion");
};

// For these codes the last digit is the colour that hasMatch compares, so 3 and 63 match.
bool isColoured(int code) { return code < 6 || (code >= 60 && code < 96 && code != 79); }
/// Holes, bosses and cats stay where they are for good.
bool isFixed(int code) { return code == kHole || (code >= 118 && code <= 132) || code >= 139; }

// Takes each cell as the left or upper end of a line of three, or as the upper left corner of a
// two by two square. Looking right and down is enough because every cell gets its turn.
bool hasMatch(const Grid& tiles) {
    for (int cell = 0; cell < kSide * kSide; ++cell) {
        const auto same = [&](int down, int across) {
            const int code = tiles(cell / kSide + down, cell % kSide + across);
            // The colour test must come along with the digit test: a hole is 100 and would
            // otherwise match colour 0.
            return isColoured(code) && code % 10 == tiles.values[cell] % 10;
        };
        const bool line = (same(0, 1) && same(0, 2)) || (same(1, 0) && same(2, 0));
        if (same(0, 0) && (line || (same(0, 1) && same(1, 0) && same(1, 1)))) return true;
    }
    return false;
}

bool hasMove(const Stage& stage) {
    for (int from = 0; from < kSide * kSide; ++from) {
        // Tries the right and the lower neighbour, which covers each pair once. On the last column
        // or row the cell is paired with itself: from 80, the lower one is min(89, 80) = 80. Such
        // a swap changes nothing, so it can only count if the board already had a match, which the
        // caller checks separately.
        for (const int to : {from % kSide < kSide - 1 ? from + 1 : from, std::min(from + kSide, 72 + from % kSide)}) {
            const auto isFree = [&](int cell) {
                // A block under ice cannot be swapped, though it can still be part of the match
                // that a swap makes.
                return isColoured(stage.tiles.values[cell]) && !stage.ice.values[cell];
            };
            Grid swapped = stage.tiles;
            std::swap(swapped.values[from], swapped.values[to]);
            if (isFree(from) && isFree(to) && hasMatch(swapped)) return true;
        }
    }
    return false;
}

void checkCell(const Stage& stage, int row, int column) {
    SCOPED_TRACE(fmt::format("row {}, column {}", row, column));
    // Offsets follow the fall: a positive down leads away from the source row. Cells beyond the
    // edge are holes and so are not open.
    const auto open = [&](int down, int across) { return !isFixed(stage.tiles(row + down, column + across)); };
    const int code = stage.tiles(row, column);
    EXPECT_TRUE(isColoured(code) || code == 79 || code == kHole || (code >= 106 && code <= 111) ||
                (code >= 115 && code <= 148));
    if (stage.ice(row, column) > 0) {
        EXPECT_LT(code, 6);
    }
    // Nothing passes through a fixed cell, so it may carry no darkness, spawn or key role, and the
    // checks below do not apply to it.
    if (!open(0, 0)) {
        EXPECT_EQ(stage.regions(row, column) + stage.spawns(row, column) + stage.keyRoles(row, column), 0);
        return;
    }
    // A cell is filled by its own spawn, from straight above, or by a slide from either cell
    // diagonally above.
    EXPECT_TRUE(stage.spawns(row, column) || open(-1, 0) || open(-1, -1) || open(-1, 1)) << "never filled";
    const auto inLine = [&](int down, int across) {
        // The cell may be the end of a line of three, using the cells 1 and 2 steps away, or its
        // middle, using one on each side.
        return open(down, across) && (open(2 * down, 2 * across) || open(-down, -across));
    };
    if (stage.regions(row, column) || stage.ice(row, column)) {
        EXPECT_TRUE(inLine(1, 0) || inLine(-1, 0) || inLine(0, 1) || inLine(0, -1)) << "never matched";
    }
    // 112 marks a key entry, so blocks have to come in there.
    if (stage.keyRoles(row, column) == 112) {
        EXPECT_TRUE(stage.spawns(row, column));
    }
    // A key comes to rest where the cell below is not open, so in a key stage each such cell must
    // be an exit, 113. That takes in all open cells of the last row, since row 9 reads as a hole.
    if (stage.kind() == 7 && !open(1, 0)) {
        EXPECT_EQ(stage.keyRoles(row, column), 113) << "a key can get stuck";
    }
}

void checkMission(const Stage& stage) {
    const int kind = stage.kind();
    const int iced = stage.ice.count(1, 5);
    EXPECT_NE(kind, 0);
    // The target counts iced cells, not layers: a cell with 3 layers adds 1. Other kinds must
    // leave it at 0, or kind() would name another mission.
    EXPECT_EQ(stage.mission(8), kind == 5 || kind == 6 ? iced : 0);
    EXPECT_EQ(stage.mission(9), kind == 3 || kind == 4 ? stage.tiles.count(106, 110) : 0);
    EXPECT_LE(stage.mission(10), iced);
    EXPECT_EQ(stage.setting("maxKeyCount", 1), stage.mission(7));
    // Key 2 caps the keys on the board at once, so the starting board may not exceed it.
    EXPECT_LE(stage.tiles.count(kKey, kKey), stage.setting("maxKeyCount", 2));
    if (kind == 7) {
        // The product is above 0 only if all three are: an entry cell, a spawn weight for keys and
        // room for at least one key.
        EXPECT_GT(stage.keyRoles.count(112, 112) * stage.weight(20) * stage.setting("maxKeyCount", 2), 0);
    }
    // The night king redraws blocks by the spawn weights, and can only make plain ones.
    if (stage.tiles.count(128, 132) > 0) {
        EXPECT_EQ(stage.weight(17) + stage.weight(20), 0);
    }
}

TEST(Stages, EveryOneIsValidAndHasABoardOfItsOwn) {
    std::set<std::array<int, kSide * kSide>> boards;
    for (const int number : stageNumbers()) {
        SCOPED_TRACE(fmt::format("stage {}", number));
        const Stage stage(number);
        EXPECT_LT(stage.json.size(), 50'000u);
        // These keys weigh the six colours; at least four must be able to come in.
        EXPECT_GE(
            std::ranges::count_if(std::array{1, 4, 7, 10, 13, 16}, [&](int key) { return stage.weight(key) > 0; }), 4);
        EXPECT_LT(0, stage.setting("StarQuest", 0));
        EXPECT_LT(stage.setting("StarQuest", 0), stage.setting("StarQuest", 1));
        EXPECT_LT(stage.setting("StarQuest", 1), stage.setting("StarQuest", 2));
        // The comparison counts as 0 or 1, so stage 1 alone has this item unlocked.
        EXPECT_EQ(stage.document.number("/itemSetting/0/ingame_lock_item3"), number > 1);
        EXPECT_FALSE(hasMatch(stage.tiles));
        EXPECT_TRUE(hasMove(stage));
        checkMission(stage);
        for (int cell = 0; cell < kSide * kSide; ++cell) checkCell(stage, cell / kSide, cell % kSide);
        // The set keeps equal boards once, so two stages sharing a board would bring the total
        // below 338.
        boards.insert(stage.tiles.values);
    }
    EXPECT_EQ(boards.size(), 338u);
}

TEST(Stages, EverythingTheGameKnowsComesInAloneAndExplained) {
    const std::map<std::string, std::pair<int, int>> creatures = {
        {"imp", {115, 115}},       {"stone imp", {116, 116}},        {"ice imp", {117, 117}},
        {"monster", {118, 122}},   {"mirrored monster", {123, 127}}, {"king", {128, 132}},
        {"time bomb", {133, 138}}, {"pharaoh", {139, 143}},          {"cat", {144, 148}}};
    std::set<std::string> known;
    for (const int number : stageNumbers()) {
        const Stage stage(number);
        // Stages are taken in the order of stageNumbers(), and known holds whatever earlier ones
        // have shown. A stage may add one new thing if it has a message and none if it has not.
        const std::size_t before = known.size();
        known.insert(fmt::format("mission {}", stage.kind()));
        if (stage.upsideDown) known.insert("upside down");
        for (const auto& [name, codes] : creatures) {
            if (stage.tiles.count(codes.first, codes.second) > 0) known.insert(name);
        }
        EXPECT_LE(known.size() - before, stage.message.empty() ? 0u : 1u) << "stage " << number;
    }
    // Eight mission kinds, the upside-down board and nine creatures make 18, so each must turn up
    // somewhere.
    EXPECT_EQ(known.size(), 8 + 1 + creatures.size());
    EXPECT_FALSE(Stage(2).message.empty());
}

std::string withBreaks(std::string text) {
    // The search resumes at the new line break, and each replacement shortens the text by two
    // bytes.
    for (std::size_t at = 0; (at = text.find("<p>", at)) != std::string::npos;) text.replace(at, 3, "\n");
    return text;
}

/// A scene as the game plays it: its first step brings someone in, and nobody speaks or leaves who is not there.
void checkScene(const Stage& stage, const char* member) {
    SCOPED_TRACE(member);
    const int steps = stage.document.size(fmt::format("/{}", member));
    EXPECT_LE(steps, 128);
    // The key is true for the left side.
    std::map<bool, int> standing;  // who stands on the left side and on the right, or -1
    standing[true] = standing[false] = -1;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(fmt::format("step {}", step));
        const auto read = [&](const char* name) { return fmt::format("/{}/{}/{}", member, step, name); };
        const int speaker = stage.document.number(read("npcId"));
        const std::string act = stage.document.text(read("npcAct"));
        const bool left = stage.document.text(read("npcPos")) == "L";
        stage.document.number(read("npcEmotion"));
        const std::string line = stage.document.text(read("npcMent"));
        EXPECT_TRUE(speaker == 0 || speaker == 1);
        EXPECT_LT(stage.document.text(read("npcPos")).size(), 32u);
        // Later steps compare the act with itself, so only the first is held to "I".
        EXPECT_EQ(act, step == 0 ? "I" : act);
        EXPECT_LE(withBreaks(fromBase64(line)).size(), 255u);
        if (act == "I") {
            EXPECT_EQ(standing[left], -1) << "enters where somebody stands";
            standing[left] = speaker;
        } else if (act == "S" || act == "O") {
            EXPECT_EQ(standing[left], speaker) << "not there";
            // Speaking needs a line and leaving must have none.
            EXPECT_EQ(line.empty(), act == "O");
            if (act == "O") standing[left] = -1;
        } else {
            ADD_FAILURE() << "the act " << act << " would end the scene";
        }
    }
    // Speakers are 0 or 1 and an empty side is -1, so only two empty sides add up to -2. A scene
    // without steps passes too.
    EXPECT_EQ(standing[true] + standing[false], -2) << "somebody is left standing";
}

TEST(Stages, TheirScriptsAndSpawnsAreWhatTheGamePlays) {
    for (const int number : stageNumbers()) {
        SCOPED_TRACE(fmt::format("stage {}", number));
        const Stage stage(number);
        // The game keeps a message's Base64 in 1,024 bytes and its text in 10,240, each with a closing zero.
        for (const char* message : {"stageStartNpcMsg", "stageFailNpcMsg"}) {
            const std::string base64 = stage.document.text(fmt::format("/npcSetting/0/{}", message));
            EXPECT_LT(base64.size(), 1024u);
            EXPECT_LT(withBreaks(fromBase64(base64)).size(), 10'240u);
        }
        checkScene(stage, "cinemaCutSceneStart");
        checkScene(stage, "cinemaCutSceneClear");
        for (const int key : {21, 22, 23}) {
            // The weight's key is 9 below the block code: 21 stands for code 30.
            EXPECT_EQ(stage.weight(key), 0) << "no block of code " << key + 9 << " may come in";
        }
    }
}

TEST(Stages, EachWorldOpensAndClosesWithASceneAndAsksMoreThanTheLast) {
    int first = 1;
    double lastWork = 0;
    // Each number is the last stage of a world; the next begins one later, so the ranges are 1 to
    // 20, 21 to 50 and so on.
    for (const int last : {20, 50, 90, 120, 170, 205, 270}) {
        EXPECT_EQ(Stage(first).document.text("/cinemaCutSceneStart/2/npcAct"), "S");
        EXPECT_EQ(Stage(last).document.text("/cinemaCutSceneClear/2/npcAct"), "S");
        double work = 0;
        for (int number = first; number <= last; ++number) {
            const Stage stage(number);
            // Roughly in hits: spreading darkness counts double, a key or a bead takes many, a creature spoils many.
            work += stage.regions.count(1, 1) + 2 * stage.regions.count(2, 2);
            work += 10 * stage.mission(7) + 4 * stage.mission(10) + 10 * stage.tiles.count(115, 148);
            for (int hits = 1; hits <= 5; ++hits) {
                // A cell with 3 layers of ice adds 3 * 2 = 6, and a stone of code 108 adds 3.
                work += hits * (2 * stage.ice.count(hits, hits) + stage.tiles.count(105 + hits, 105 + hits));
            }
        }
        // The mean per stage keeps a world of 65 stages comparable with one of 20.
        work /= last - first + 1;
        EXPECT_GT(work, lastWork) << "the world that ends with stage " << last;
        lastWork = work;
        first = last + 1;
    }
}

}  // namespace
}  // namespace server
