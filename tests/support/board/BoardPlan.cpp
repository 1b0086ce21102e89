/*
 * Translates between boards written as text and the game's own forms. document() splits the grid
 * into words, turns them into one JSON array per property and wraps the whole in Base64.
 * boardText() goes the other way and writes a live board in the same words, while tidyGrid()
 * brings a plan into the same spacing so the two can be compared.
 */
#include "support/board/BoardPlan.h"

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

#include "game/app/Cipher.h"
#include "game/app/Text.h"
#include "game/board/BlockSprite.h"
#include "game/board/tileSprite.h"

namespace support {
namespace {

using namespace veloria;
using Words = std::vector<std::string>;

/// The letters of the specials, by `SkillKind`.
constexpr std::string_view kKindLetters = " b|-f";

/// Bystanders take codes without a meaning: one set for the even columns and one for the odd.
constexpr int kFirstBystander = 37;

std::vector<Words> splitGrid(const std::string& grid) {
    std::vector<Words> rows;
    std::istringstream lines(grid);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // Lines without words are dropped, so a raw string may start and end with a line break.
        if (Words row{std::istream_iterator<std::string>(words), {}}; !row.empty()) rows.push_back(row);
    }
    return rows;
}

int codeOf(const std::string& word, Cell cell) {
    switch (word[0]) {
        // Codes differ down a column by row, and adjacent columns use different sets, so
        // neighbours never share one. Row 2, column 3 gives 37 + boardHeight + 2.
        case '.': return kFirstBystander + cell.col % 2 * boardHeight + cell.row;
        case '*': return BlockCode::kColourBomb;
        case 'K': return BlockCode::kKey;
        case 'S': return stoneCode(leadingNumber(word.substr(1)));
        case '=': return leadingNumber(word.substr(1));
        case '#': return BlockCode::kHole;
        case '_': return BlockCode::kNoBlock;
        case '?': return BlockCode::kRandomBlock;
    }
    // The place in the list is the kind: "3|" finds 2. A bare "3" reads the closing zero here and
    // "3i2" reads the i; neither is in the list, so both are plain blocks.
    const auto kind = kKindLetters.find(word[1]);
    return specialCode(word[0] - '0', kind == std::string_view::npos ? SkillKind::None : static_cast<SkillKind>(kind));
}

std::string wordOf(const BlockState& block) {
    const int face = block.getImgIndex();
    if (block.isColourBomb()) return "*";
    if (block.isKey()) return "K";
    if (block.isStone()) return fmt::format("S{}", block.get_stoneHp());
    // The range spans both sets of bystander codes, which is why it is twice the board's height.
    if (inCodeRange(face, kFirstBystander, 2 * boardHeight)) return ".";
    if (!isColour(face)) return fmt::format("={}", face);
    const auto kind = static_cast<std::size_t>(block.specialKind());
    // Kind 0 prints no letter; its blank in the list would otherwise split the word.
    return fmt::format("{}{}", face, kKindLetters.substr(kind, kind == 0 ? 0 : 1));
}

std::string wordAt(const BoardState& board, Cell cell) {
    const BlockSprite* block = board.blocks[cell];
    // The tile is asked first, so a hole is shown as one whatever the block grid holds there.
    if (board.tiles[cell]->getIsNullFlg()) return "#";
    if (!block) return "_";
    return wordOf(*block) + (block->geticeFlg() ? fmt::format("i{}", block->get_iceHp()) : "");
}

std::string joinRow(Words row) {
    while (row.size() > 1 && row.back() == "#") row.pop_back();
    // At least one word is kept, so a row of holes prints as "#" and is not lost as an empty line.
    return fmt::format("{}\n", fmt::join(row, " "));
}

std::string jsonObject(const std::map<int, int>& values) {
    Words members;
    for (auto [key, value] : values) members.push_back(fmt::format(R"("{}":{})", key, value));
    // Doubled braces print as one: the pair 8 and 4 becomes {"8":4}, and an empty map {}.
    return fmt::format("{{{}}}", fmt::join(members, ","));
}

std::string jsonRows(const std::vector<Words>& rows, const std::function<int(const std::string&, Cell)>& valueOf) {
    Words objects;
    int row = static_cast<int>(rows.size());
    for (const Words& words : rows) {
        // The text starts with the top row while board rows count from the bottom: of three lines,
        // the first is row 2 and the last row 0.
        --row;
        std::map<int, int> values;
        for (int col = 0; col < boardWidth; ++col) {
            // Members count columns from 1, and words beyond the end of a short line are holes.
            values[col + 1] = valueOf(col < std::ssize(words) ? words[col] : "#", {row, col});
        }
        objects.push_back(jsonObject(values));
    }
    return fmt::format("[{}]", fmt::join(objects, ","));
}

bool has(const std::string& word, char letter) { return word.find(letter) != std::string::npos; }

}  // namespace

std::string BoardPlan::document() const {
    const std::vector<Words> rows = splitGrid(grid);
    const int sourceRow = upsideDown ? 0 : static_cast<int>(rows.size()) - 1;
    const auto spawns = [&](const std::string& word, Cell cell) {
        // A single ^ anywhere in the grid turns the default off for the whole plan, so every spawn
        // cell must then be marked.
        return has(grid, '^') ? has(word, '^') : cell.row == sourceRow && word != "#";
    };
    // Only one digit after the i is read, so a plan can ask for 9 layers at most.
    const auto ice = [](const std::string& word, Cell) { return has(word, 'i') ? word[word.find('i') + 1] - '0' : 0; };
    const auto keys = [](const std::string& word, Cell) { return has(word, '>') ? 112 : has(word, '<') ? 113 : 0; };
    const auto regions = [](const std::string& word, Cell) { return has(word, 'd') ? 1 : has(word, 'D') ? 2 : 0; };
    // The order of the arguments must follow that of the member names. The comma before the extra
    // members is added only if there are some, to keep the JSON valid.
    return base64_encode(fmt::format(
        R"({{"tiles":{},"createBlockPostion":{},"createIcePostion":{},"createKeyPostion":{},"createRegionPostion":{},)"
        R"("MissionType":[{{"type":{:d},"count":{}}}],"MissionObject":[{}],"createObjectProbabillty":[{}]{}{}}})",
        jsonRows(rows, codeOf), jsonRows(rows, spawns), jsonRows(rows, ice), jsonRows(rows, keys),
        jsonRows(rows, regions), upsideDown, moves, jsonObject(objects), jsonObject(weights), more.empty() ? "" : ",",
        more));
}

std::string boardText(const BoardState& board) {
    std::string text;
    for (int row = boardHeight - 1; row >= 0; --row) {
        // A row without a tile in its first column is not part of this stage and gets no line.
        if (!board.tiles[{row, 0}]) continue;
        Words words;
        for (int col = 0; col < boardWidth; ++col) words.push_back(wordAt(board, {row, col}));
        text += joinRow(words);
    }
    return text;
}

std::string tidyGrid(const std::string& grid) {
    std::string text;
    // Marks such as ^ or d stay in the text, while boardText never prints them, so a grid that has
    // them will not equal a board's text.
    for (const Words& row : splitGrid(grid)) text += joinRow(row);
    return text;
}

}  // namespace support
