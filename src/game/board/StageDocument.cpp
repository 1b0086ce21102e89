/*
 * Turns a stage's base64 JSON into a `StageDocument`: first the cell tables, then the settings,
 * then a correction of the spawn weights. All three steps write into one document, and the
 * correction comes last because it needs both the tiles and the weights. Numbers are looked up by
 * keys that are decimal strings, and several are limited to a range as they are read. The mission
 * is not stored but derived from the regions and object quotas, and its kind then decides the
 * picture and whether a monster appears.
 */
#include "game/board/StageDocument.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

#include "game/app/Cipher.h"
#include "game/app/Json.h"
#include "game/app/Text.h"

namespace veloria {
namespace {

constexpr int kKeyEntryCode = 112;
constexpr int kKeyExitCode = 113;

/// The longest stage has 39 moves. Two digits leave room for longer ones and still end a bonus time within a minute.
constexpr int kMostMoves = 99;

/// The slots of a colour: its plain block, its time bomb, and its block without bonus.
constexpr int kSlotsPerColour = 3;
constexpr int kNoBonusSlot = 2;
/// What a colour gets when the stage's own weights will not do.
constexpr int kEvenWeight = 100;

int numbered(const Json& object, int key) { return object[std::to_string(key)].integer(); }

/// Settings come as arrays of objects, of which the last decides.
Json lastObject(const Json& setting) {
    // An absent or empty setting gives a blank `Json`. Callers either test `exists()` to keep
    // their defaults or read zeros from it.
    const std::vector<Json> objects = setting.objects();
    return objects.empty() ? Json() : objects.back();
}

/// Reads an array of row objects, the top row first, with `convert(int)` making each cell's value.
template <class Value, class Convert>
void readRows(const Json& member, CellTable<Value>& table, Convert convert) {
    // Grid row 0 is the bottom, so rows are taken from the end: of nine, row 0 reads `rows[8]` and
    // row 8 reads `rows[0]`. If only seven are given, the top two grid rows keep their defaults.
    // Columns are keyed from 1. An element that is not an object also leaves its row at the
    // defaults, but an empty object converts 0 for each cell, which for tiles means colour 0.
    const std::vector<Json> rows = member.elements();
    for (Cell cell : kCellsByRow) {
        if (cell.row >= std::ssize(rows)) break;
        const Json& row = rows[rows.size() - 1 - cell.row];
        if (row.isObject()) table[cell.index()] = convert(numbered(row, cell.col + 1));
    }
}

void readCells(const Json& root, StageDocument& stage) {
    readRows(root["tiles"], stage.tiles,
             [](int code) { return inCodeRange(code, 0, BlockCode::kCount) ? code : BlockCode::kNoBlock; });
    readRows(root["createBlockPostion"], stage.spawnCells, [](int value) { return value != 0; });
    readRows(root["createIcePostion"], stage.iceLayers,
             [](int layers) { return std::clamp(layers, 0, kMaxIceLayers); });
    readRows(root["createKeyPostion"], stage.keyRoles, [](int code) {
        return code == kKeyEntryCode ? KeyRole::Entry : code == kKeyExitCode ? KeyRole::Exit : KeyRole::None;
    });
    // Only 1 and 2 are cast, so no other number can become a `TileKind`. The rest turn plain and
    // do not count as darkness in mission().
    readRows(root["createRegionPostion"], stage.regions,
             [](int code) { return code == 1 || code == 2 ? static_cast<TileKind>(code) : TileKind::Plain; });
}

template <std::size_t N>
void readNumbered(const Json& object, int firstKey, std::array<int, N>& values) {
    // Keys run upward from `firstKey`, one for each element, so the array's size decides how many
    // are read. Star scores start at "0", spawn weights at "1".
    for (int& value : values) value = numbered(object, firstKey++);
}

MissionObjects readObjects(const Json& object) {
    MissionObjects objects{.maxIce = numbered(object, 3),
                           .maxStone = numbered(object, 4),
                           .stonePeriod = numbered(object, 5),
                           .icePeriod = numbered(object, 6),
                           .keyTarget = numbered(object, 7),
                           .iceLeft = numbered(object, 8),
                           .stonesLeft = numbered(object, 9),
                           .beadTarget = numbered(object, 10)};
    readNumbered(object, 1, objects.colourMatchBonus);
    return objects;
}

// The prefix picks the speaker's fields: "stageStartNpc" reads "stageStartNpcIndex",
// "stageStartNpcEmotion" and "stageStartNpcMsg".
StageMessage readMessage(const Json& npcSetting, const std::string& prefix) {
    return {npcSetting[prefix + "Index"].integer(), npcSetting[prefix + "Emotion"].integer(),
            decodeMessage(npcSetting[prefix + "Msg"].text())};
}

// Absent mission type, star scores or key quotas keep the document's defaults. Absent objects and
// spawn weights are overwritten with zeros instead, and drawTwoColoursAtLeast then makes such
// weights usable.
void readSettings(const Json& root, StageDocument& stage) {
    if (const Json type = lastObject(root["MissionType"]); type.exists()) {
        stage.stageType = type["type"].integer();
        // 120 moves become 99, and a negative count becomes 0.
        stage.moves = std::clamp(type["count"].integer(), 0, kMostMoves);
    }
    if (const Json stars = lastObject(root["StarQuest"]); stars.exists()) readNumbered(stars, 0, stage.starScore);
    if (const std::vector<Json> quotas = root["maxKeyCount"].objects(); !quotas.empty()) {
        stage.maxKeyTotal = numbered(quotas.front(), 1);  // the one setting whose first object decides
        stage.maxKeyOnBoard = numbered(quotas.front(), 2);
    }
    stage.objects = readObjects(lastObject(root["MissionObject"]));
    readNumbered(lastObject(root["createObjectProbabillty"]), 1, stage.objectProbability);

    const Json items = lastObject(root["itemSetting"]);
    for (int i = 0; i < kItemLockCount; ++i) {
        stage.itemLock[i] = items[fmt::format("ingame_lock_item{}", i)].integer() != 0;
    }
    const Json npcSetting = lastObject(root["npcSetting"]);
    stage.startMessage = readMessage(npcSetting, "stageStartNpc");
    stage.failMessage = readMessage(npcSetting, "stageFailNpc");
}

/// The colour of a plain block's code, decayed or without bonus too.
std::optional<int> colourOf(int code) {
    // The remainder strips the offset of a variant: `kDecayed` + 3 gives colour 3. Codes from
    // `kFirstObject` up are ruled out first, since their remainder could look like a colour.
    if (code >= BlockCode::kFirstObject || code % BlockCode::kDecayed >= BlockCode::kColourCount) return std::nullopt;
    return code % BlockCode::kDecayed;
}

// A time bomb's weight alone does not count. For colour 2 this looks at slots 6 and 8 and ignores
// slot 7, the bomb.
bool mayDraw(const SpawnWeights& weights, int colour) {
    return weights[colour * kSlotsPerColour] > 0 || weights[colour * kSlotsPerColour + kNoBonusSlot] > 0;
}

/// With fewer than two colours to draw, every refill would make a run and the board would never settle. The colours
/// of the starting board, or all of them, are then drawn evenly; keys, time bombs and objects keep their weights.
void drawTwoColoursAtLeast(StageDocument& stage) {
    SpawnWeights& weights = stage.objectProbability;
    const auto colours = std::views::iota(0, BlockCode::kColourCount);
    // Usable weights stay exactly as the stage gave them. The built-in stage gives all six colours
    // 15 and so leaves here.
    if (std::ranges::count_if(colours, [&](int colour) { return mayDraw(weights, colour); }) >= 2) return;

    std::array<bool, BlockCode::kColourCount> onBoard{};
    for (const std::optional<int>& code : stage.tiles) {
        if (const std::optional<int> colour = code ? colourOf(*code) : std::nullopt) onBoard[*colour] = true;
    }
    // With colours 1 and 4 on the board, slots 3 and 12 get 100 and the other plain slots 0. With
    // colour 1 alone, all plain slots get 100. pickSpawnCode compares a number from 0 to 99 with
    // the weight, so 100 always passes.
    const bool fewOnBoard = std::ranges::count(onBoard, true) < 2;
    for (const int colour : colours) {
        weights[colour * kSlotsPerColour] = fewOnBoard || onBoard[colour] ? kEvenWeight : 0;
        weights[colour * kSlotsPerColour + kNoBonusSlot] = 0;
    }
}

}  // namespace

// The first goal that applies wins, so a stage with darkness and keys counts only its darkness.
Mission StageDocument::mission() const {
    // Counts both kinds of dark region, and a single dirty one decides the kind: 12 plain dark
    // cells and 3 dirty ones give `DirtyDarkness` with 15.
    if (const int dark = kCellCount - static_cast<int>(std::ranges::count(regions, TileKind::Plain)); dark != 0) {
        const bool dirty = std::ranges::count(regions, TileKind::DirtyDarkness) != 0;
        return {dirty ? MissionKind::DirtyDarkness : MissionKind::Darkness, dark};
    }
    if (objects.keyTarget != 0) return {MissionKind::Keys, objects.keyTarget};
    // Growing ice needs a count as well as a period, so it has to be tested before plain ice. For
    // stones the period alone is enough.
    if (objects.iceLeft != 0 && objects.icePeriod != 0) return {MissionKind::GrowingIce, objects.iceLeft};
    if (objects.iceLeft != 0) return {MissionKind::Ice, objects.iceLeft};
    if (objects.stonePeriod != 0) return {MissionKind::GrowingStones, objects.stonesLeft};
    if (objects.stonesLeft != 0) return {MissionKind::Stones, objects.stonesLeft};
    if (objects.beadTarget != 0) return {MissionKind::Beads, objects.beadTarget};
    return {};
}

std::optional<StageDocument> readStageDocument(const std::string& base64) {
    const std::optional<Json> root = parseOrReport(base64_decode(base64));
    // Nothing is returned from a text that fails to parse, and initMatrix then builds no board.
    if (!root) return std::nullopt;
    StageDocument stage;
    readCells(*root, stage);
    readSettings(*root, stage);
    drawTwoColoursAtLeast(stage);
    return stage;
}

// Encoded like any other stage, so it passes through the same reader and checks. Its ice count of
// 4 matches the four iced cells in the two bottom rows. With no ice period, mission() makes it
// `Ice` with 4.
std::string builtInStageDocument() {
    // Whatever is left out reads as 0.
    return base64_encode(R"({
        "tiles": [{"1":100, "2":2, "3":4, "4":4, "5":5, "6":4, "7":4, "8":99, "9":5},
                  {"1":2, "2":3, "3":1, "4":0, "5":2, "6":5, "7":2, "8":5, "9":2},
                  {"1":4, "2":0, "3":5, "4":3, "5":1, "6":4, "7":4, "8":1, "9":4},
                  {"1":2, "2":2, "3":4, "4":2, "5":4, "6":3, "7":2, "8":1, "9":5},
                  {"1":1, "2":0, "3":3, "4":1, "5":5, "6":0, "7":5, "8":3, "9":1},
                  {"1":2, "2":5, "3":4, "4":0, "5":4, "6":2, "7":3, "8":2, "9":2},
                  {"1":0, "2":1, "3":4, "4":2, "5":3, "6":1, "7":3, "8":5, "9":0},
                  {"1":2, "2":3, "3":2, "4":3, "5":5, "6":4, "7":4, "8":2, "9":3},
                  {"1":3, "2":2, "3":4, "4":3, "5":4, "6":2, "7":3, "8":4, "9":2}],
        "createBlockPostion": [{"2":1, "3":1, "4":1, "5":1, "6":1, "7":1, "8":1, "9":1}, {}, {}, {}, {}, {}, {}, {}, {}],
        "createIcePostion": [{}, {}, {}, {}, {}, {}, {}, {"4":3, "5":3, "6":3}, {"5":3}],
        "MissionType": [{"type":0, "count":10}],
        "StarQuest": [{"0":30, "1":50, "2":70}],
        "MissionObject": [{"8":4}],
        "createObjectProbabillty": [{"1":15, "4":15, "7":15, "10":15, "13":15, "16":15}]})");
}

// The default covers `DirtyDarkness` and a stage without any goal. The views point at string
// literals, so they stay valid for callers.
std::string_view missionPicture(MissionKind kind, bool upsideDown) {
    switch (kind) {
        case MissionKind::Darkness: return "103.png";
        case MissionKind::Beads: return "blocks-bead.png";
        case MissionKind::Stones:
        case MissionKind::GrowingStones: return "14001-1.png";
        case MissionKind::Ice:
        case MissionKind::GrowingIce: return "102_0.png";
        case MissionKind::Keys: return upsideDown ? "bubble_block.png" : "key.png";
        default: return "104.png";
    }
}

bool showsMonster(MissionKind kind) {
    return kind == MissionKind::GrowingStones || kind == MissionKind::GrowingIce || kind == MissionKind::DirtyDarkness;
}

}  // namespace veloria
